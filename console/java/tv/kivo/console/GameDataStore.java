// The per-game key-value store of the console: one SQLite database per game
// in the console's data directory, in WAL mode with one transaction per
// write, so a write that has returned survives the process being killed.
package tv.kivo.console;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;

public final class GameDataStore implements AutoCloseable {
    private final Connection connection;
    private final PreparedStatement select;
    private final PreparedStatement upsert;
    private final PreparedStatement delete;

    private GameDataStore(Connection connection) throws SQLException {
        this.connection = connection;
        try (Statement statement = connection.createStatement()) {
            statement.execute("PRAGMA journal_mode=WAL");
            // In WAL mode a commit is in the log before it returns; only a
            // power cut could still take the last ones.
            statement.execute("PRAGMA synchronous=NORMAL");
            // Two consoles may share one data directory.
            statement.execute("PRAGMA busy_timeout=5000");
            statement.execute("CREATE TABLE IF NOT EXISTS game_data (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        }
        select = connection.prepareStatement("SELECT value FROM game_data WHERE key = ?");
        upsert = connection.prepareStatement(
                "INSERT INTO game_data (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        delete = connection.prepareStatement("DELETE FROM game_data WHERE key = ?");
    }

    // The store of the game GAME under DATA_DIRECTORY, made if it is new.
    public static GameDataStore open(Path dataDirectory, String game) throws IOException, SQLException {
        Path folder = dataDirectory.resolve("games").resolve(game);
        Files.createDirectories(folder);
        Connection connection = DatabaseFile.open(folder.resolve("game-data.db"));
        try {
            return new GameDataStore(connection);
        } catch (SQLException failure) {
            connection.close();
            throw failure;
        }
    }

    // The value last put under KEY, or null.
    public synchronized String get(String key) throws SQLException {
        select.setString(1, key);
        try (ResultSet row = select.executeQuery()) {
            return row.next() ? row.getString(1) : null;
        }
    }

    // Keeps VALUE under KEY; a null value removes the key. Committed when it returns.
    public synchronized void put(String key, String value) throws SQLException {
        if (value == null) {
            delete.setString(1, key);
            delete.executeUpdate();
            return;
        }
        upsert.setString(1, key);
        upsert.setString(2, value);
        upsert.executeUpdate();
    }

    @Override
    public synchronized void close() throws SQLException {
        connection.close();
    }
}
