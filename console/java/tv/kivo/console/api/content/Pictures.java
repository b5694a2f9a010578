// Screenshot pictures: PNG bytes of a bitmap with a thumbnail beside it, and
// the generated pictures of the seeded catalogue.
package tv.kivo.console.api.content;

import android.graphics.Bitmap;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.GradientPaint;
import java.awt.Graphics2D;
import java.awt.Polygon;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.util.Random;
import javax.imageio.ImageIO;

final class Pictures {
    static final int THUMBNAIL_WIDTH = 96;

    private Pictures() {}

    static KivoModScreenshot screenshotOf(Bitmap bitmap) {
        ByteArrayOutputStream png = new ByteArrayOutputStream();
        if (!bitmap.compress(Bitmap.CompressFormat.PNG, 100, png)) return null;
        byte[] image = png.toByteArray();
        try {
            return new KivoModScreenshot(image, thumbnailOf(ImageIO.read(new ByteArrayInputStream(image))));
        } catch (IOException unreadable) {
            return null;
        }
    }

    static KivoModScreenshot screenshotOf(BufferedImage picture) {
        return new KivoModScreenshot(encode(picture), thumbnailOf(picture));
    }

    static byte[] thumbnailOf(BufferedImage picture) {
        int width = Math.min(THUMBNAIL_WIDTH, picture.getWidth());
        int height = Math.max(1, Math.round(picture.getHeight() * (float) width / picture.getWidth()));
        BufferedImage thumbnail = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = thumbnail.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        g.drawImage(picture, 0, 0, width, height, null);
        g.dispose();
        return encode(thumbnail);
    }

    static byte[] encode(BufferedImage picture) {
        ByteArrayOutputStream png = new ByteArrayOutputStream();
        try {
            ImageIO.write(picture, "png", png);
        } catch (IOException impossible) {
            throw new UncheckedIOException(impossible);
        }
        return png.toByteArray();
    }

    // A scene of the game's world: sky, ground, a few aircraft, and a band
    // coloured after the title.
    static BufferedImage scene(String title, long seed) {
        Random random = new Random(seed);
        int width = 320;
        int height = 180;
        BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = picture.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        float hue = random.nextFloat();
        Color sky = Color.getHSBColor(hue, 0.45f, 0.95f);
        Color horizon = Color.getHSBColor((hue + 0.08f) % 1f, 0.25f, 1f);
        g.setPaint(new GradientPaint(0, 0, sky, 0, height * 0.6f, horizon));
        g.fillRect(0, 0, width, height);
        int groundTop = (int) (height * (0.55f + random.nextFloat() * 0.15f));
        g.setColor(Color.getHSBColor((hue + 0.33f) % 1f, 0.55f, 0.45f));
        g.fillRect(0, groundTop, width, height - groundTop);
        g.setColor(Color.getHSBColor((hue + 0.33f) % 1f, 0.55f, 0.35f));
        g.setStroke(new BasicStroke(1f));
        for (int line = 0; line < 8; ++line) {
            int x = width / 2 + (line - 4) * 60;
            g.drawLine(width / 2, groundTop, x * 3 - width, height);
        }
        int aircraft = 1 + random.nextInt(4);
        for (int i = 0; i < aircraft; ++i) {
            int x = 30 + random.nextInt(width - 60);
            int y = 20 + random.nextInt(Math.max(1, groundTop - 40));
            int size = 8 + random.nextInt(18);
            g.setColor(i == 0 ? new Color(40, 40, 50) : new Color(160, 30, 30));
            Polygon plane = new Polygon(new int[] {x, x + size, x, x - size},
                    new int[] {y - size / 2, y + size / 3, y + size / 6, y + size / 3}, 4);
            g.fillPolygon(plane);
        }
        // A band in the title's own colour tells items apart at a glance; the
        // runtime's font rasterizer is not used, it trips the JNI check.
        g.setColor(new Color(0, 0, 0, 140));
        g.fillRect(0, height - 24, width, 24);
        g.setColor(Color.getHSBColor((title.hashCode() & 0xffff) / 65536f, 0.7f, 1f));
        g.fillRoundRect(10, height - 18, 40 + Math.floorMod(title.hashCode(), width - 60), 12, 6, 6);
        g.dispose();
        return picture;
    }
}
