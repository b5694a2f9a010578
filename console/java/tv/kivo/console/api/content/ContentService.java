// The console's community content service behind the plugin's content calls.
// It behaves as a network service would: every operation is answered later,
// from the service's own thread, after the console profile's latency, by the
// messages the receiver scene object understands; refusals carry a code and
// a reason (ContentError). Items live in a ContentStore.
package tv.kivo.console.api.content;

import android.graphics.Bitmap;
import java.io.File;
import java.sql.SQLException;
import java.util.List;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import org.json.JSONException;
import org.json.JSONObject;
import tv.kivo.console.ConsoleProfile;
import tv.kivo.console.GameData;
import tv.kivo.console.GameMessages;

public final class ContentService {
    private static final int DOWNLOAD_STEPS = 4;

    private static final Object lock = new Object();
    private static ScheduledExecutorService worker;
    private static volatile ContentStore store;
    private static volatile boolean started;
    private static volatile KivoMod[] installedResults = new KivoMod[0];
    private static volatile KivoMod[] publishedResults = new KivoMod[0];

    private ContentService() {}

    // --- settings of the console

    static String user() {
        return ConsoleProfile.get().gamerUuid;
    }

    static long latencyMillis() {
        return ConsoleProfile.get().contentLatencyMs;
    }

    static float ratingGiven() {
        return ConsoleProfile.get().contentRating;
    }

    // The catalogue that consoles share; by default one per data directory.
    static String communityDatabase() {
        String configured = System.getProperty("kivo.console.communityDb");
        return configured != null && !configured.isEmpty() ? configured
                : GameData.dataDirectory().resolve("community.db").toString();
    }

    // --- life of the service

    // Checks the stores' files, then announces the service; the databases open,
    // and a new catalogue is seeded, at the first operation that needs them.
    public static void start() {
        synchronized (lock) {
            if (worker != null) return;
            worker = Executors.newSingleThreadScheduledExecutor(task -> {
                Thread thread = new Thread(task, "content-service");
                thread.setDaemon(true);
                return thread;
            });
        }
        later(() -> {
            try {
                File directory = GameData.dataDirectory().toFile();
                if (!directory.isDirectory() && !directory.mkdirs()) {
                    throw new SQLException("cannot make " + directory);
                }
                ContentStore opened = new ContentStore(new File(directory, "content.db").getPath(), communityDatabase());
                store = opened;
                started = true;
                send("ContentInitListenerOnInitialized", "");
            } catch (SQLException failure) {
                reportError("The community content service did not start: " + failure.getMessage());
            }
        });
    }

    public static void stop() {
        ScheduledExecutorService stopping;
        synchronized (lock) {
            stopping = worker;
            worker = null;
        }
        if (stopping == null) return;
        stopping.shutdown();
        try {
            stopping.awaitTermination(10, TimeUnit.SECONDS);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
        boolean wasStarted = started;
        started = false;
        ContentStore closing = store;
        store = null;
        if (closing != null) {
            try {
                closing.close();
            } catch (SQLException ignored) {
                // Closing is best effort; every transaction is already committed.
            }
        }
        if (wasStarted) send("ContentInitListenerOnDestroyed", "");
    }

    static boolean isStarted() {
        return started;
    }

    // --- the plugin's content calls

    public static KivoContent getKivoContent() {
        ContentStore current = store;
        return started && current != null ? new KivoContent(current, user()) : null;
    }

    public static void saveKivoMod(KivoMod mod, KivoMod.Editor editor) {
        final String error = "ContentSaveListenerOnError";
        if (mod == null || editor == null) {
            refuse(error, ContentError.MISSING_ITEM);
            return;
        }
        later(() -> {
            ContentStore current = store;
            if (current == null) {
                send(error, ContentError.SERVICE_UNAVAILABLE.payload());
            } else if (!mod.creator.equals(user())) {
                send(error, ContentError.NOT_CREATOR.payload());
            } else if (editor.title.isBlank()) {
                send(error, ContentError.NO_TITLE.payload());
            } else {
                KivoMod saved = new KivoMod(mod.id, mod.creator, mod.createdAt, System.currentTimeMillis());
                synchronized (editor) {
                    saved.title = editor.title;
                    saved.category = editor.category;
                    saved.description = editor.description;
                    saved.metadata = editor.metadata;
                    saved.tags = new java.util.ArrayList<>(editor.tags);
                }
                var files = editor.fileContents();
                var screenshots = new java.util.ArrayList<>(editor.screenshots);
                try {
                    current.saveInstalled(saved, files, screenshots);
                } catch (SQLException failure) {
                    send(error, ContentError.STORAGE_FAILED.payload());
                    return;
                }
                synchronized (mod) {
                    mod.title = saved.title;
                    mod.category = saved.category;
                    mod.description = saved.description;
                    mod.metadata = saved.metadata;
                    mod.tags = saved.tags;
                    mod.updatedAt = saved.updatedAt;
                    mod.installed = true;
                    mod.replaceContent(files, screenshots);
                }
                send("ContentSaveListenerOnSuccess", "");
            }
        });
    }

    public static void getKivoContentInstalled() {
        withStore("ContentInstalledSearchListenerOnError", current -> {
            List<KivoMod> found = current.installedItems(user());
            installedResults = found.toArray(new KivoMod[0]);
            send("ContentInstalledSearchListenerOnResults", countPayload(found.size()));
        });
    }

    public static KivoMod[] getKivoContentInstalledResults() {
        return installedResults.clone();
    }

    public static void getKivoContentPublished(String sortMethod) {
        String order = sortMethod == null ? "Rating" : sortMethod;
        withStore("ContentPublishedSearchListenerOnError", current -> {
            List<KivoMod> found = current.publishedItems(order, user());
            publishedResults = found.toArray(new KivoMod[0]);
            send("ContentPublishedSearchListenerOnResults", countPayload(found.size()));
        });
    }

    public static KivoMod[] getKivoContentPublishedResults() {
        return publishedResults.clone();
    }

    public static void contentDelete(KivoMod mod) {
        final String error = "ContentDeleteListenerOnDeleteFailed";
        if (mod == null) {
            refuse(error, ContentError.MISSING_ITEM);
            return;
        }
        withStore(error, current -> {
            if (!current.isInstalled(mod.id)) {
                send(error, ContentError.NOT_INSTALLED.payload());
            } else {
                current.deleteInstalled(mod.id);
                synchronized (mod) {
                    mod.installed = false;
                }
                send("ContentDeleteListenerOnDeleted", "");
            }
        });
    }

    // Progress in steps over time, then the item is installed.
    public static void contentDownload(KivoMod mod) {
        final String failed = "ContentDownloadListenerOnFailed";
        if (mod == null) {
            refuse(failed, ContentError.MISSING_ITEM);
            return;
        }
        later(() -> {
            ContentStore current = store;
            try {
                if (current == null) {
                    send(failed, ContentError.SERVICE_UNAVAILABLE.payload());
                    return;
                }
                if (!current.isPublished(mod.id)) {
                    send(failed, ContentError.NOT_PUBLISHED.payload());
                    return;
                }
            } catch (SQLException failure) {
                send(failed, ContentError.STORAGE_FAILED.payload());
                return;
            }
            synchronized (mod) {
                mod.downloading = true;
            }
            downloadStep(mod, 0);
        });
    }

    private static void downloadStep(KivoMod mod, int step) {
        send("ContentDownloadListenerOnProgress", progressPayload(step * 100 / DOWNLOAD_STEPS));
        if (step < DOWNLOAD_STEPS) {
            later(() -> downloadStep(mod, step + 1), Math.max(1, latencyMillis() / 2));
            return;
        }
        ContentStore current = store;
        boolean installed = false;
        try {
            installed = current != null && current.install(mod.id);
        } catch (SQLException failure) {
            installed = false;
        }
        synchronized (mod) {
            mod.downloading = false;
            if (installed) mod.installed = true;
        }
        if (installed) {
            mod.loadFrom(current, ContentStore.Place.INSTALLED);
            send("ContentDownloadListenerOnComplete", "");
        } else {
            send("ContentDownloadListenerOnFailed", ContentError.STORAGE_FAILED.payload());
        }
    }

    public static void contentPublish(KivoMod mod) {
        final String error = "ContentPublishListenerOnError";
        if (mod == null) {
            refuse(error, ContentError.MISSING_ITEM);
            return;
        }
        withStore(error, current -> {
            if (!current.isInstalled(mod.id)) {
                send(error, ContentError.NOT_SAVED.payload());
            } else if (!mod.creator.equals(user())) {
                send(error, ContentError.NOT_CREATOR.payload());
            } else {
                current.publish(mod, System.currentTimeMillis());
                current.communityState(mod, user());
                send("ContentPublishListenerOnSuccess", "");
            }
        });
    }

    public static void contentUnpublish(KivoMod mod) {
        final String error = "ContentUnpublishListenerOnError";
        if (mod == null) {
            refuse(error, ContentError.MISSING_ITEM);
            return;
        }
        withStore(error, current -> {
            if (!current.isPublished(mod.id)) {
                send(error, ContentError.NOT_PUBLISHED.payload());
            } else if (!mod.creator.equals(user())) {
                send(error, ContentError.NOT_CREATOR.payload());
            } else {
                current.unpublish(mod.id);
                current.communityState(mod, user());
                send("ContentUnpublishListenerOnSuccess", "");
            }
        });
    }

    // Rating and flagging have no answer of their own: the item's values
    // change, and a refusal is reported in the console's log.
    static void rate(KivoMod mod) {
        later(() -> {
            ContentStore current = store;
            try {
                if (current == null || !current.isPublished(mod.id)) {
                    refusal("Rating", current == null ? ContentError.SERVICE_UNAVAILABLE : ContentError.NOT_PUBLISHED);
                    return;
                }
                current.rate(mod.id, user(), ratingGiven());
                current.communityState(mod, user());
            } catch (SQLException failure) {
                refusal("Rating", ContentError.STORAGE_FAILED);
            }
        });
    }

    static void flag(KivoMod mod) {
        later(() -> {
            ContentStore current = store;
            try {
                if (current == null || !current.isPublished(mod.id)) {
                    refusal("Flagging", current == null ? ContentError.SERVICE_UNAVAILABLE : ContentError.NOT_PUBLISHED);
                } else if (!current.flag(mod.id, user())) {
                    refusal("Flagging", ContentError.ALREADY_FLAGGED);
                } else {
                    current.communityState(mod, user());
                }
            } catch (SQLException failure) {
                refusal("Flagging", ContentError.STORAGE_FAILED);
            }
        });
    }

    // --- converters

    public static float getFloat(Float value) { return value == null ? 0f : value; }

    public static Bitmap[] getBitmapArray(List<Bitmap> list) { return list.toArray(new Bitmap[0]); }

    public static KivoModScreenshot[] getKivoModScreenshotArray(List<KivoModScreenshot> list) {
        return list.toArray(new KivoModScreenshot[0]);
    }

    public static String[] getStringArray(List<String> list) { return list.toArray(new String[0]); }

    // --- for tests of the console side

    // "ok, ok" when both databases pass SQLite's integrity check.
    public static String integrityCheck() throws SQLException {
        ContentStore current = store;
        return current == null ? "closed" : current.integrity();
    }

    // --- messages

    private interface StoreWork {
        void run(ContentStore store) throws SQLException;
    }

    // An operation on the stores, answered later; a service that is not up
    // or a store that fails is reported on the operation's error message.
    private static void withStore(String error, StoreWork work) {
        later(() -> {
            ContentStore current = store;
            if (current == null) {
                send(error, ContentError.SERVICE_UNAVAILABLE.payload());
                return;
            }
            try {
                work.run(current);
            } catch (SQLException failure) {
                send(error, ContentError.STORAGE_FAILED.payload());
            }
        });
    }

    private static void later(Runnable task) {
        later(task, latencyMillis());
    }

    private static void later(Runnable task, long delayMillis) {
        ScheduledExecutorService current;
        synchronized (lock) {
            current = worker;
        }
        if (current == null) {
            // The service was never started: nothing can answer but this.
            reportError("The community content service is not running");
            return;
        }
        current.schedule(() -> {
            try {
                task.run();
            } catch (RuntimeException failure) {
                reportError("The community content service failed: " + failure);
            }
        }, delayMillis, TimeUnit.MILLISECONDS);
    }

    private static void refuse(String message, ContentError error) {
        later(() -> send(message, error.payload()));
    }

    private static void refusal(String what, ContentError error) {
        send("DebugLogError", what + " refused (" + error.code + "): " + error.reason);
    }

    static void reportError(String text) {
        send("DebugLogError", text);
    }

    private static void send(String message, String payload) {
        GameMessages.send(message, payload);
    }

    private static String countPayload(int count) {
        return member("count", count);
    }

    private static String progressPayload(int progress) {
        return member("progress", progress);
    }

    private static String member(String name, int value) {
        try {
            return new JSONObject().put(name, value).toString();
        } catch (JSONException impossible) {
            throw new IllegalStateException(impossible);
        }
    }
}
