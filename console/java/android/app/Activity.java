// The console's activity: the screen a game runs in. Only what the console
// side of this simulator needs.
package android.app;

public class Activity {
    public Activity() {}
}
