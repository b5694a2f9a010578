// Decodes pictures of the console's Android runtime from encoded bytes.
package android.graphics;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.Iterator;
import java.util.zip.CRC32;
import javax.imageio.ImageIO;
import javax.imageio.ImageReadParam;
import javax.imageio.ImageReader;
import javax.imageio.stream.ImageInputStream;
import javax.imageio.stream.MemoryCacheImageInputStream;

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
        CheckedPng checked = isPng(data, offset, length) ? withoutCorruptAncillaryChunks(data, offset, length) : null;
        byte[] png = checked != null ? checked.bytes() : null;
        ByteArrayInputStream bytes = png != null ? new ByteArrayInputStream(png) : new ByteArrayInputStream(data, offset, length);
        try (ImageInputStream input = new MemoryCacheImageInputStream(bytes)) {
            Iterator<ImageReader> readers = ImageIO.getImageReaders(input);
            if (!readers.hasNext()) return null;
            ImageReader reader = readers.next();
            try {
                reader.setInput(input, true, true);
                int width = reader.getWidth(0), height = reader.getHeight(0);
                if (!sizeAccepted(width, height)) return null;
                // The decoder reads past what the engine's loader refuses (a
                // failed checksum, chunks out of order): such a file is encoded
                // again, as the decoder saw it, rather than handed on as it came.
                if (png == null || !checked.sound()) return Bitmap.of(reader.read(0));
                // A sound PNG keeps its file, not its pixels: it is decoded whole,
                // every row, so a damaged one gives no bitmap, into one pixel.
                ImageReadParam onePixel = reader.getDefaultReadParam();
                onePixel.setSourceSubsampling(width, height, 0, 0);
                reader.read(0, onePixel);
                return Bitmap.ofPng(png, width, height);
            } finally {
                reader.dispose();
            }
        } catch (IOException | RuntimeException failure) {
            return null;
        }
    }

    private static final byte[] PNG_SIGNATURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    private static boolean isPng(byte[] data, int offset, int length) {
        return length >= PNG_SIGNATURE.length
                && Arrays.equals(data, offset, offset + PNG_SIGNATURE.length, PNG_SIGNATURE, 0, PNG_SIGNATURE.length);
    }

    // A PNG's bytes as decoded, and whether every chunk left in them is whole,
    // has a sound checksum and comes in its order.
    private record CheckedPng(byte[] bytes, boolean sound) {}

    // The PNG's bytes, but for its ancillary chunks whose checksum fails: the
    // engine's loader leaves those out (a damaged transparency chunk would
    // otherwise make the same file clear here and opaque there). Critical
    // chunks and what follows a chunk cut short pass as they are, and make
    // the file unsound.
    private static CheckedPng withoutCorruptAncillaryChunks(byte[] data, int offset, int length) {
        ByteArrayOutputStream kept = new ByteArrayOutputStream(length);
        kept.write(data, offset, PNG_SIGNATURE.length);
        int at = offset + PNG_SIGNATURE.length;
        final int end = offset + length;
        CRC32 crc = new CRC32();
        ChunkOrder order = new ChunkOrder();
        boolean sound = true;
        while (end - at >= 12) {
            long size = unsignedInt(data, at);
            if (size > end - at - 12) break;
            int next = at + 12 + (int) size;
            boolean ancillary = (data[at + 4] & 0x20) != 0;
            crc.reset();
            crc.update(data, at + 4, 4 + (int) size);
            boolean checked = crc.getValue() == unsignedInt(data, next - 4);
            if (!ancillary || checked) {
                kept.write(data, at, next - at);
                sound &= checked && order.accepts(new String(data, at + 4, 4, StandardCharsets.ISO_8859_1), ancillary, size);
            }
            at = next;
        }
        sound &= at == end && order.ended();
        kept.write(data, at, end - at);
        return new CheckedPng(kept.toByteArray(), sound);
    }

    // The order a PNG's chunks must come in: the header first and once, at
    // most one palette before the pixels, the pixel chunks in one run, the
    // end last; no critical chunk of another kind.
    private static final class ChunkOrder {
        private boolean header, palette, pixels, pixelsOver, end;

        boolean accepts(String type, boolean ancillary, long size) {
            if (end || (!header && !type.equals("IHDR"))) return false;
            switch (type) {
                case "IHDR":
                    if (header || size != 13) return false;
                    header = true;
                    return true;
                case "PLTE":
                    if (palette || pixels) return false;
                    palette = true;
                    return true;
                case "IDAT":
                    if (pixelsOver) return false;
                    pixels = true;
                    return true;
                case "IEND":
                    end = true;
                    return pixels && size == 0;
                default:
                    pixelsOver = pixels;
                    return ancillary;
            }
        }

        boolean ended() { return end; }
    }

    private static long unsignedInt(byte[] data, int at) {
        return ((data[at] & 0xffL) << 24) | ((data[at + 1] & 0xffL) << 16) | ((data[at + 2] & 0xffL) << 8) | (data[at + 3] & 0xffL);
    }

    private static boolean sizeAccepted(long width, long height) {
        return width > 0 && height > 0 && width <= MAX_PICTURE_EDGE && height <= MAX_PICTURE_EDGE
                && width * height <= MAX_PICTURE_PIXELS;
    }
}
