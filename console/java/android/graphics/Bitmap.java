// A picture of the console's Android runtime, held as a Java image: PNG
// encoding through javax.imageio, pixel for pixel as it was decoded or drawn.
package android.graphics;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.OutputStream;
import javax.imageio.ImageIO;

public final class Bitmap {
    // The encodings compress offers; the console's pictures travel as PNG.
    public enum CompressFormat { PNG }

    private final BufferedImage image;

    private Bitmap(BufferedImage image) {
        this.image = image;
    }

    // The console's own pictures (button images and the like) are drawn as
    // Java images and handed out as bitmaps.
    public static Bitmap of(BufferedImage image) {
        return image == null ? null : new Bitmap(image);
    }

    public int getWidth() { return image.getWidth(); }
    public int getHeight() { return image.getHeight(); }

    // Non-premultiplied ARGB of one pixel.
    public int getPixel(int x, int y) { return image.getRGB(x, y); }

    // Writes the picture to STREAM; false when the format is missing or the
    // stream refuses the bytes. Quality does not matter to a lossless format.
    public boolean compress(CompressFormat format, int quality, OutputStream stream) {
        if (format == null || stream == null) return false;
        try {
            return ImageIO.write(image, "png", stream);
        } catch (IOException failure) {
            return false;
        }
    }
}
