// Decodes pictures of the console's Android runtime from encoded bytes.
package android.graphics;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.util.Iterator;
import javax.imageio.ImageIO;
import javax.imageio.ImageReader;
import javax.imageio.stream.ImageInputStream;

public final class BitmapFactory {
    // The largest picture decoded, checked on the header before any pixel is
    // allocated: community screenshots come from other consoles, and a file of
    // a few bytes may claim any size. A 4K television frame (3840 x 2160) fits.
    // The engine's PNG loader refuses beyond the same limits.
    static final int MAX_PICTURE_EDGE = 4096;
    static final long MAX_PICTURE_PIXELS = (long) MAX_PICTURE_EDGE * 2048;

    private BitmapFactory() {}

    // The bitmap of the LENGTH bytes from OFFSET, or null when they are not a
    // picture (or do not lie inside DATA), or a picture beyond the size limits.
    public static Bitmap decodeByteArray(byte[] data, int offset, int length) {
        if (data == null || offset < 0 || length < 0 || offset > data.length - length) return null;
        try (ImageInputStream input = ImageIO.createImageInputStream(new ByteArrayInputStream(data, offset, length))) {
            if (input == null) return null;
            Iterator<ImageReader> readers = ImageIO.getImageReaders(input);
            if (!readers.hasNext()) return null;
            ImageReader reader = readers.next();
            try {
                reader.setInput(input, true, true);
                if (!sizeAccepted(reader.getWidth(0), reader.getHeight(0))) return null;
                return Bitmap.of(reader.read(0));
            } finally {
                reader.dispose();
            }
        } catch (IOException | RuntimeException failure) {
            return null;
        }
    }

    private static boolean sizeAccepted(long width, long height) {
        return width > 0 && height > 0 && width <= MAX_PICTURE_EDGE && height <= MAX_PICTURE_EDGE
                && width * height <= MAX_PICTURE_PIXELS;
    }
}
