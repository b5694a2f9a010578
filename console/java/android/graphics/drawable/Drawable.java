// Something the console's Android runtime can draw.
package android.graphics.drawable;

public abstract class Drawable {
    protected Drawable() {}
}
