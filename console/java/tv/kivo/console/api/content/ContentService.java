// The content calls of the console plugin. The community service behind them
// is not up yet: the service object is absent, searches find nothing, and
// item operations are refused.
package tv.kivo.console.api.content;

import android.graphics.Bitmap;
import java.util.List;

public final class ContentService {
    private ContentService() {}

    public static KivoContent getKivoContent() { return null; }
    public static void saveKivoMod(KivoMod mod, KivoMod.Editor editor) {}
    public static void getKivoContentInstalled() {}
    public static KivoMod[] getKivoContentInstalledResults() { return new KivoMod[0]; }
    public static void getKivoContentPublished(String sortMethod) {}
    public static KivoMod[] getKivoContentPublishedResults() { return new KivoMod[0]; }
    public static void contentDelete(KivoMod mod) {}
    public static void contentDownload(KivoMod mod) {}
    public static void contentPublish(KivoMod mod) {}
    public static void contentUnpublish(KivoMod mod) {}
    public static float getFloat(Float value) { return value == null ? 0f : value; }
    public static Bitmap[] getBitmapArray(List<Bitmap> list) { return list.toArray(new Bitmap[0]); }
    public static KivoModScreenshot[] getKivoModScreenshotArray(List<KivoModScreenshot> list) {
        return list.toArray(new KivoModScreenshot[0]);
    }
    public static String[] getStringArray(List<String> list) { return list.toArray(new String[0]); }
}
