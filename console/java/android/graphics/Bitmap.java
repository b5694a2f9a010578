// A picture of the console's Android runtime: a Java image the console drew,
// or the PNG file one was decoded from, kept as it is. The first is encoded
// through javax.imageio; the second writes its file again, which reads back
// pixel for pixel as it was decoded, and decodes its pixels only when asked.
package android.graphics;

import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import javax.imageio.ImageIO;

public final class Bitmap {
    // The encodings compress offers; the console's pictures travel as PNG.
    public enum CompressFormat { PNG }

    private final byte[] png;  // the file, for a decoded picture
    private final int width;
    private final int height;
    private BufferedImage image;

    private Bitmap(BufferedImage image, byte[] png, int width, int height) {
        this.image = image;
        this.png = png;
        this.width = width;
        this.height = height;
    }

    // The console's own pictures (button images and the like) are drawn as
    // Java images and handed out as bitmaps.
    public static Bitmap of(BufferedImage image) {
        return image == null ? null : new Bitmap(image, null, image.getWidth(), image.getHeight());
    }

    // A PNG file that decoded whole to a picture of WIDTH x HEIGHT.
    static Bitmap ofPng(byte[] png, int width, int height) {
        return new Bitmap(null, png, width, height);
    }

    public int getWidth() { return width; }
    public int getHeight() { return height; }

    // Non-premultiplied ARGB of one pixel.
    public int getPixel(int x, int y) { return pixels().getRGB(x, y); }

    private synchronized BufferedImage pixels() {
        if (image == null) {
            try {
                image = ImageIO.read(new ByteArrayInputStream(png));
            } catch (IOException failure) {
                // The same bytes decoded before; reading from memory does not fail.
                throw new UncheckedIOException(failure);
            }
        }
        return image;
    }

    // Writes the picture to STREAM; false when the format is missing or the
    // stream refuses the bytes. Quality does not matter to a lossless format.
    public boolean compress(CompressFormat format, int quality, OutputStream stream) {
        if (format == null || stream == null) return false;
        try {
            if (png != null) {
                stream.write(png);
                return true;
            }
            return ImageIO.write(image, "png", stream);
        } catch (IOException failure) {
            return false;
        }
    }
}
