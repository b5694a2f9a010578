// Decodes pictures of the console's Android runtime from encoded bytes.
package android.graphics;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.awt.image.BufferedImage;
import javax.imageio.ImageIO;

public final class BitmapFactory {
    private BitmapFactory() {}

    // The bitmap of the LENGTH bytes from OFFSET, or null when they are not a
    // picture (or do not lie inside DATA).
    public static Bitmap decodeByteArray(byte[] data, int offset, int length) {
        if (data == null || offset < 0 || length < 0 || offset > data.length - length) return null;
        try {
            BufferedImage image = ImageIO.read(new ByteArrayInputStream(data, offset, length));
            return Bitmap.of(image);
        } catch (IOException | RuntimeException failure) {
            return null;
        }
    }
}
