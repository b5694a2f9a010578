// One screenshot of a community content item: the full image and its
// thumbnail, kept as PNG bytes and handed out as new bitmaps.
package tv.kivo.console.api.content;

import android.graphics.Bitmap;
import android.graphics.BitmapFactory;

public class KivoModScreenshot {
    final byte[] imagePng;
    final byte[] thumbnailPng;

    KivoModScreenshot(byte[] imagePng, byte[] thumbnailPng) {
        this.imagePng = imagePng;
        this.thumbnailPng = thumbnailPng;
    }

    // The same pictures are the same screenshot, however often they were read.
    @Override
    public boolean equals(Object other) {
        return other instanceof KivoModScreenshot
                && java.util.Arrays.equals(imagePng, ((KivoModScreenshot) other).imagePng)
                && java.util.Arrays.equals(thumbnailPng, ((KivoModScreenshot) other).thumbnailPng);
    }

    @Override
    public int hashCode() {
        return java.util.Arrays.hashCode(imagePng) * 31 + java.util.Arrays.hashCode(thumbnailPng);
    }

    public Bitmap getImage() {
        return BitmapFactory.decodeByteArray(imagePng, 0, imagePng.length);
    }

    public Bitmap getThumbnail() {
        return BitmapFactory.decodeByteArray(thumbnailPng, 0, thumbnailPng.length);
    }
}
