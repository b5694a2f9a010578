// The console's plugin: the game's door to the console's services. Start-up
// and gamer requests answer later, from the plugin's thread, by message to
// the game's receiver; the rest answer at once. The console profile (and the
// host's start-up fault switch) decide how the console behaves; content calls
// go to the content service.
package tv.kivo.sdk;

import android.app.Activity;
import android.graphics.Bitmap;
import java.util.List;
import java.util.regex.Pattern;
import org.json.JSONArray;
import org.json.JSONException;
import org.json.JSONObject;
import tv.kivo.console.ConsoleHost;
import tv.kivo.console.ConsoleProfile;
import tv.kivo.console.GameData;
import tv.kivo.console.GameMessages;
import tv.kivo.console.PluginThread;
import tv.kivo.console.StartupFaults;
import tv.kivo.console.StringResources;
import tv.kivo.console.api.content.ContentService;
import tv.kivo.console.api.content.KivoContent;
import tv.kivo.console.api.content.KivoMod;
import tv.kivo.console.api.content.KivoModScreenshot;

public final class KivoEnginePlugin {
    public static final String DEVELOPER_ID_KEY = "tv.kivo.developer_id";
    private static final Pattern UUID = Pattern.compile(
            "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");

    private static volatile boolean initialized;
    private static volatile boolean quitOnPause;
    private static int startupsFailed;
    // Counts the shutdowns: a start-up still pending at one is dropped, so it
    // cannot start the plugin and its services again after it.
    private static int shutdowns;

    // The console has one activity, the engine player's; the plugin shows
    // nothing of its own on it.
    public KivoEnginePlugin(Activity currentActivity) {}

    public static void initKivoPlugin(String jsonData) {
        int asked;
        synchronized (KivoEnginePlugin.class) {
            asked = shutdowns;
        }
        PluginThread.later(ConsoleProfile.get().startupLatencyMs, () -> finishStartup(jsonData, asked));
    }

    // ASKED is the count of shutdowns when the start-up was asked for.
    private static void finishStartup(String jsonData, int asked) {
        String reason = startupProblem(jsonData);
        synchronized (KivoEnginePlugin.class) {
            if (asked != shutdowns) return;
            if (reason == null) {
                initialized = true;
                GameMessages.send("OnSuccessInitializePlugin", "");
                ContentService.start();
            } else {
                GameMessages.send("OnFailureInitializePlugin", reason);
            }
        }
    }

    // Why the start-up with these settings fails, or null when it succeeds.
    private static String startupProblem(String jsonData) {
        String developerId = null;
        try {
            JSONArray settings = new JSONArray(jsonData == null ? "" : jsonData);
            for (int i = 0; i < settings.length(); ++i) {
                JSONObject setting = settings.getJSONObject(i);
                if (DEVELOPER_ID_KEY.equals(setting.getString("key"))) developerId = setting.getString("value");
            }
        } catch (JSONException failure) {
            return "The start-up settings are not a JSON array of key/value objects: " + failure.getMessage();
        }
        if (developerId == null) return "The start-up settings have no " + DEVELOPER_ID_KEY;
        if (!UUID.matcher(developerId).matches()) return "The developer id \"" + developerId + "\" is not a UUID";
        String asked = StartupFaults.take();
        if (asked != null) return asked;
        synchronized (KivoEnginePlugin.class) {
            List<String> failures = ConsoleProfile.get().startupFailures;
            if (startupsFailed < failures.size()) return failures.get(startupsFailed++);
        }
        return null;
    }

    public static boolean isInitialized() { return initialized; }

    public static String getDeviceHardwareName() { return ConsoleProfile.get().hardwareName; }

    public static boolean isRunningOnKIVOSupportedHardware() { return ConsoleProfile.get().supportedHardware; }

    public static String getGameData(String key) { return GameData.get(key); }

    public static void putGameData(String key, String val) { GameData.put(key, val); }

    public static void requestGamerInfo() {
        PluginThread.later(ConsoleProfile.get().gamerInfoLatencyMs, KivoEnginePlugin::answerGamerInfo);
    }

    private static void answerGamerInfo() {
        ConsoleProfile profile = ConsoleProfile.get();
        if (!initialized) {
            GameMessages.send("RequestGamerInfoFailureListener", "The console plugin is not initialized");
            return;
        }
        switch (profile.gamerInfoAnswer) {
            case SUCCESS -> {
                try {
                    JSONObject gamer = new JSONObject().put("uuid", profile.gamerUuid).put("username", profile.gamerUsername);
                    GameMessages.send("RequestGamerInfoSuccessListener", gamer.toString());
                } catch (JSONException impossible) {
                    GameMessages.send("RequestGamerInfoFailureListener", impossible.getMessage());
                }
            }
            case FAILURE -> GameMessages.send("RequestGamerInfoFailureListener", profile.gamerInfoFailure);
            case CANCEL -> GameMessages.send("RequestGamerInfoCancelListener", "");
        }
    }

    public static String getStringResource(String key) { return StringResources.get(key); }

    // Values outside 0 … 1 are held to it; a value that is no number changes nothing.
    public static void setSafeArea(float percentage) {
        if (Float.isNaN(percentage)) return;
        ConsoleHost.setSafeArea(Math.max(0f, Math.min(1f, percentage)));
    }

    // The console's screen has one view, the game's own, and no other view
    // can take the focus from it: there is nothing to clear.
    public static void clearFocus() {}

    // Ends the plugin's services: it is no longer initialized, a start-up
    // still pending is dropped, and the game data is closed until it is used
    // again.
    public static void shutdown() {
        synchronized (KivoEnginePlugin.class) {
            ++shutdowns;
            initialized = false;
        }
        ContentService.stop();
        GameData.close();
    }

    public static void useDefaultInput() { ConsoleHost.useDefaultInput(); }

    public static void enableQuitOnPause() { quitOnPause = true; }

    // The console's pause: the game hears "onPause", or the application ends
    // when quitting on pause was asked for.
    static void paused() {
        if (quitOnPause) {
            ConsoleHost.quit();
        } else {
            GameMessages.send("onPause", "");
        }
    }

    public static void enableGenericAsKendroMouse() { ConsoleHost.useGenericAsKendroMouse(); }

    public static KivoContent getKivoContent() { return ContentService.getKivoContent(); }
    public static void saveKivoMod(KivoMod mod, KivoMod.Editor editor) { ContentService.saveKivoMod(mod, editor); }
    public static void getKivoContentInstalled() { ContentService.getKivoContentInstalled(); }
    public static KivoMod[] getKivoContentInstalledResults() { return ContentService.getKivoContentInstalledResults(); }
    public static void getKivoContentPublished(String sortMethod) { ContentService.getKivoContentPublished(sortMethod); }
    public static KivoMod[] getKivoContentPublishedResults() { return ContentService.getKivoContentPublishedResults(); }
    public static void contentDelete(KivoMod mod) { ContentService.contentDelete(mod); }
    public static void contentDownload(KivoMod mod) { ContentService.contentDownload(mod); }
    public static void contentPublish(KivoMod mod) { ContentService.contentPublish(mod); }
    public static void contentUnpublish(KivoMod mod) { ContentService.contentUnpublish(mod); }
    public static float getFloat(Float value) { return ContentService.getFloat(value); }
    public static Bitmap[] getBitmapArray(List<Bitmap> list) { return ContentService.getBitmapArray(list); }
    public static KivoModScreenshot[] getKivoModScreenshotArray(List<KivoModScreenshot> list) {
        return ContentService.getKivoModScreenshotArray(list);
    }
    public static String[] getStringArray(List<String> list) { return ContentService.getStringArray(list); }
}
