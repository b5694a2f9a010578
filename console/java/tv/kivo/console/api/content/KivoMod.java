// One community content item as this console sees it: its texts, tags, files
// and screenshots, its state flags and ratings, and its editor. Files and
// screenshots are read from the store on first use; the service thread
// updates the flags, so every member is read under the item's lock.
package tv.kivo.console.api.content;

import android.graphics.Bitmap;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

public class KivoMod {
    final String id;
    final String creator;
    String title = "";
    String category = "";
    String description = "";
    String metadata = "";
    List<String> tags = new ArrayList<>();
    long createdAt;
    long updatedAt;
    boolean published;
    boolean installed;
    boolean downloading;
    boolean flagged;
    int ratingCount;
    float ratingAverage;
    Float userRating;

    // Where the files and screenshots come from until they are loaded.
    private ContentStore.Place source;
    private ContentStore store;
    private Map<String, byte[]> files;
    private List<KivoModScreenshot> screenshots;

    KivoMod(String id, String creator, long createdAt, long updatedAt) {
        this.id = id;
        this.creator = creator;
        this.createdAt = createdAt;
        this.updatedAt = updatedAt;
        this.files = new LinkedHashMap<>();
        this.screenshots = new ArrayList<>();
    }

    synchronized void loadFrom(ContentStore store, ContentStore.Place place) {
        this.store = store;
        this.source = place;
        this.files = null;
        this.screenshots = null;
    }

    synchronized Map<String, byte[]> files() {
        if (files == null) files = store.files(source, id);
        return files;
    }

    synchronized List<KivoModScreenshot> screenshots() {
        if (screenshots == null) screenshots = store.screenshots(source, id);
        return screenshots;
    }

    synchronized void replaceContent(Map<String, byte[]> newFiles, List<KivoModScreenshot> newScreenshots) {
        files = newFiles;
        screenshots = newScreenshots;
    }

    public synchronized String getTitle() { return title; }
    public synchronized String getCategory() { return category; }
    public synchronized String getDescription() { return description; }
    public synchronized String getMetaData() { return metadata; }
    public synchronized List<String> getTags() { return new ArrayList<>(tags); }
    public synchronized List<String> getFilenames() { return new ArrayList<>(files().keySet()); }
    public synchronized List<KivoModScreenshot> getScreenshots() { return new ArrayList<>(screenshots()); }
    public synchronized boolean isPublished() { return published; }
    public synchronized boolean isInstalled() { return installed; }
    public synchronized boolean isDownloading() { return downloading; }
    public synchronized boolean isFlagged() { return flagged; }
    public synchronized int getRatingCount() { return ratingCount; }
    public synchronized float getRatingAverage() { return ratingAverage; }
    public synchronized Float getUserRating() { return userRating; }

    public synchronized InputStream openFile(String filename) {
        byte[] bytes = files().get(filename);
        return bytes == null ? null : new ByteArrayInputStream(bytes);
    }

    public synchronized Editor edit() {
        return new Editor(this);
    }

    // This user's rating: the console asks the user; the simulator's user
    // gives the rating of the console profile.
    public void rate() {
        ContentService.rate(this);
    }

    public void flag() {
        ContentService.flag(this);
    }

    // Changes to one item; they take effect when the item is saved with it.
    public static class Editor {
        final KivoMod mod;
        String title;
        String category;
        String description;
        String metadata;
        final List<String> tags;
        final Map<String, Object> files = new LinkedHashMap<>();  // byte[] or a stream being written
        final List<KivoModScreenshot> screenshots;

        Editor(KivoMod mod) {
            this.mod = mod;
            title = mod.title;
            category = mod.category;
            description = mod.description;
            metadata = mod.metadata;
            tags = new ArrayList<>(mod.tags);
            files.putAll(mod.files());
            screenshots = new ArrayList<>(mod.screenshots());
        }

        public synchronized void setTitle(String value) { title = value == null ? "" : value; }
        public synchronized void setCategory(String value) { category = value == null ? "" : value; }
        public synchronized void setDescription(String value) { description = value == null ? "" : value; }
        public synchronized void setMetadata(String value) { metadata = value == null ? "" : value; }

        public synchronized void addTag(String tag) {
            if (tag != null && !tags.contains(tag)) tags.add(tag);
        }

        public synchronized void removeTag(String tag) { tags.remove(tag); }

        public synchronized void deleteFile(String filename) { files.remove(filename); }

        // The bytes written become the file's content when the item is saved.
        public synchronized OutputStream newFile(String filename) {
            if (filename == null || filename.isEmpty()) return null;
            ByteArrayOutputStream stream = new ByteArrayOutputStream();
            files.put(filename, stream);
            return stream;
        }

        public synchronized KivoModScreenshot addScreenshot(Bitmap bitmap) {
            if (bitmap == null) return null;
            KivoModScreenshot screenshot = Pictures.screenshotOf(bitmap);
            if (screenshot != null) screenshots.add(screenshot);
            return screenshot;
        }

        public synchronized void removeScreenshot(KivoModScreenshot screenshot) { screenshots.remove(screenshot); }

        synchronized Map<String, byte[]> fileContents() {
            Map<String, byte[]> contents = new LinkedHashMap<>();
            for (Map.Entry<String, Object> file : files.entrySet()) {
                Object value = file.getValue();
                contents.put(file.getKey(), value instanceof ByteArrayOutputStream
                        ? ((ByteArrayOutputStream) value).toByteArray() : (byte[]) value);
            }
            return contents;
        }
    }
}
