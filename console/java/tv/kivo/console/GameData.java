// The console's game-data service: the store of the running game, opened at
// its first use in the console's data directory (system property
// kivo.console.dataDir, else $XDG_DATA_HOME/kivo-console) under the game's id
// (kivo.app.id). A store that cannot be used is reported to the game's log.
package tv.kivo.console;

import java.nio.file.Path;
import java.util.regex.Pattern;

public final class GameData {
    private static final Pattern GAME_ID = Pattern.compile("[A-Za-z0-9_][A-Za-z0-9_.-]*");
    private static GameDataStore store;

    private GameData() {}

    public static synchronized String get(String key) {
        if (key == null) return null;
        try {
            GameDataStore open = store();
            return open == null ? null : open.get(key);
        } catch (Exception failure) {
            GameMessages.logError("Reading game data failed: " + failure.getMessage());
            return null;
        }
    }

    public static synchronized void put(String key, String value) {
        if (key == null) return;
        try {
            GameDataStore open = store();
            if (open != null) open.put(key, value);
        } catch (Exception failure) {
            GameMessages.logError("Writing game data failed: " + failure.getMessage());
        }
    }

    // Closes the store; the next use opens it again.
    public static synchronized void close() {
        if (store == null) return;
        try {
            store.close();
        } catch (Exception failure) {
            GameMessages.logError("Closing game data failed: " + failure.getMessage());
        }
        store = null;
    }

    public static Path dataDirectory() {
        String given = System.getProperty("kivo.console.dataDir");
        if (given != null && !given.isEmpty()) return Path.of(given);
        String xdg = System.getenv("XDG_DATA_HOME");
        Path base = xdg != null && !xdg.isEmpty() ? Path.of(xdg) : Path.of(System.getProperty("user.home"), ".local", "share");
        return base.resolve("kivo-console");
    }

    private static GameDataStore store() throws Exception {
        if (store != null) return store;
        String game = System.getProperty("kivo.app.id", "tv.kivo.game");
        if (!GAME_ID.matcher(game).matches()) {
            GameMessages.logError("The game id \"" + game + "\" cannot name a store");
            return null;
        }
        store = GameDataStore.open(dataDirectory(), game);
        return store;
    }
}
