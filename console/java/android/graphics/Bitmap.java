// A picture of the console's Android runtime.
package android.graphics;

public class Bitmap {
}
