// The console's community content service object: whether the service is
// there and ready, and new items.
package tv.kivo.console.api.content;

public class KivoContent {
    private final ContentStore store;
    private final String user;

    KivoContent(ContentStore store, String user) {
        this.store = store;
        this.user = user;
    }

    // A new item of this console's user; it exists only here until it is saved.
    public KivoMod create() {
        long now = System.currentTimeMillis();
        return new KivoMod(java.util.UUID.randomUUID().toString(), user, now, now);
    }

    public boolean isAvailable() {
        return store.isOpen();
    }

    public boolean isInitialized() {
        return ContentService.isStarted();
    }
}
