// Where community content items are kept: the items installed on this console
// (a database in its data directory) and the published catalogue (a database
// that several consoles share). SQLite in WAL mode, one transaction per
// operation, so a process killed at any moment loses no completed operation
// and leaves no half-written item. All access is serialised on the store.
// Each database opens at its first use: a game that never asks for community
// content loads no SQLite for it.
package tv.kivo.console.api.content;

import java.nio.file.Path;
import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.json.JSONArray;
import org.json.JSONException;
import tv.kivo.console.DatabaseFile;

final class ContentStore implements AutoCloseable {
    enum Place { INSTALLED, PUBLISHED }

    private static final String ITEM_TABLES =
            "CREATE TABLE IF NOT EXISTS items (id TEXT PRIMARY KEY, creator TEXT NOT NULL, title TEXT NOT NULL,"
            + " category TEXT NOT NULL, description TEXT NOT NULL, metadata TEXT NOT NULL, tags TEXT NOT NULL,"
            + " created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);"
            + "CREATE TABLE IF NOT EXISTS files (item_id TEXT NOT NULL REFERENCES items(id) ON DELETE CASCADE,"
            + " name TEXT NOT NULL, bytes BLOB NOT NULL, PRIMARY KEY (item_id, name));"
            + "CREATE TABLE IF NOT EXISTS screenshots (item_id TEXT NOT NULL REFERENCES items(id) ON DELETE CASCADE,"
            + " position INTEGER NOT NULL, image BLOB NOT NULL, thumbnail BLOB NOT NULL, PRIMARY KEY (item_id, position));";
    private static final String COMMUNITY_TABLES =
            "CREATE TABLE IF NOT EXISTS ratings (item_id TEXT NOT NULL REFERENCES items(id) ON DELETE CASCADE,"
            + " user TEXT NOT NULL, value REAL NOT NULL, PRIMARY KEY (item_id, user));"
            + "CREATE TABLE IF NOT EXISTS flags (item_id TEXT NOT NULL REFERENCES items(id) ON DELETE CASCADE,"
            + " user TEXT NOT NULL, PRIMARY KEY (item_id, user));"
            + "CREATE INDEX IF NOT EXISTS items_created ON items(created_at);"
            + "CREATE INDEX IF NOT EXISTS items_updated ON items(updated_at);";
    private static final String ITEM_COLUMNS =
            "i.id, i.creator, i.title, i.category, i.description, i.metadata, i.tags, i.created_at, i.updated_at";

    private final Path installedPath;
    private final Path communityPath;
    private Connection installed;
    private Connection shared;
    private boolean seeded;
    private boolean closed;

    // Files that SQLite would refuse are refused here, when the service starts,
    // and so is one file for both databases: the catalogue's items would all
    // read as installed here, and deleting one would take it from every console.
    ContentStore(String installedPath, String communityPath) throws SQLException {
        this.installedPath = Path.of(installedPath);
        this.communityPath = Path.of(communityPath);
        DatabaseFile.check(this.installedPath);
        DatabaseFile.check(this.communityPath);
        if (DatabaseFile.sameFile(this.installedPath, this.communityPath)) {
            throw new SQLException("the community catalogue '" + this.communityPath.toAbsolutePath()
                    + "' is the console's own database of installed items");
        }
    }

    private Connection installed() throws SQLException {
        if (closed) throw new SQLException("the content store is closed");
        if (installed == null) installed = open(installedPath, ITEM_TABLES);
        return installed;
    }

    private Connection catalogue() throws SQLException {
        if (closed) throw new SQLException("the content store is closed");
        if (shared == null) shared = openCatalogue(communityPath);
        return shared;
    }

    // The shared catalogue; a new one is seeded on its first use, by
    // whichever console comes first.
    private Connection community() throws SQLException {
        catalogue();
        if (!seeded) {
            transaction(shared, connection -> {
                try (Statement query = connection.createStatement();
                     ResultSet row = query.executeQuery("SELECT COUNT(*) FROM items")) {
                    row.next();
                    if (row.getInt(1) == 0) CatalogueSeed.seed(connection);
                }
                return null;
            });
            seeded = true;
        }
        return shared;
    }

    // A connection to the shared catalogue in PATH, its tables made when new; not seeded.
    static Connection openCatalogue(Path path) throws SQLException {
        return open(path, ITEM_TABLES + COMMUNITY_TABLES);
    }

    private static Connection open(Path path, String schema) throws SQLException {
        Connection connection = DatabaseFile.open(path);
        try (Statement statement = connection.createStatement()) {
            // Other consoles write the shared catalogue at the same time.
            statement.execute("PRAGMA busy_timeout = 10000");
            statement.execute("PRAGMA journal_mode = WAL");
            statement.execute("PRAGMA synchronous = FULL");
            statement.execute("PRAGMA foreign_keys = ON");
            for (String definition : schema.split(";")) {
                if (!definition.isBlank()) statement.execute(definition);
            }
        } catch (SQLException failure) {
            connection.close();
            throw failure;
        }
        return connection;
    }

    synchronized boolean isOpen() {
        try {
            return !closed && (installed == null || !installed.isClosed()) && (shared == null || !shared.isClosed());
        } catch (SQLException failure) {
            return false;
        }
    }

    @Override
    public synchronized void close() throws SQLException {
        closed = true;
        try {
            if (installed != null) installed.close();
        } finally {
            if (shared != null) shared.close();
        }
    }

    private Connection connection(Place place) throws SQLException {
        return place == Place.INSTALLED ? installed() : community();
    }

    // --- transactions

    interface Work<T> {
        T run(Connection connection) throws SQLException;
    }

    // One transaction, taken for writing at once so that two consoles never
    // both read and then both write.
    private static <T> T transaction(Connection connection, Work<T> work) throws SQLException {
        try (Statement begin = connection.createStatement()) {
            begin.execute("BEGIN IMMEDIATE");
        }
        boolean done = false;
        try {
            T result = work.run(connection);
            try (Statement commit = connection.createStatement()) {
                commit.execute("COMMIT");
            }
            done = true;
            return result;
        } finally {
            if (!done) {
                try (Statement rollback = connection.createStatement()) {
                    rollback.execute("ROLLBACK");
                } catch (SQLException ignored) {
                    // The first failure is the one reported.
                }
            }
        }
    }

    // --- searches

    synchronized List<KivoMod> installedItems(String user) throws SQLException {
        List<KivoMod> items = new ArrayList<>();
        try (PreparedStatement query = installed().prepareStatement(
                "SELECT " + ITEM_COLUMNS + " FROM items i ORDER BY i.updated_at DESC, i.id")) {
            try (ResultSet rows = query.executeQuery()) {
                while (rows.next()) items.add(item(rows, Place.INSTALLED));
            }
        }
        for (KivoMod item : items) {
            item.installed = true;
            communityState(item, user);
        }
        return items;
    }

    // The published items in a search order, with their ratings and this
    // user's rating and flag; the user is both parameters.
    static String publishedQuery(String sortMethod) {
        String order;
        switch (sortMethod) {
            case "CreatedAt": order = "i.created_at DESC, i.id"; break;
            case "UpdatedAt": order = "i.updated_at DESC, i.id"; break;
            default: order = "average DESC, count DESC, i.created_at DESC, i.id"; break;
        }
        return "SELECT " + ITEM_COLUMNS + ", COALESCE(r.average, 0) AS average, COALESCE(r.count, 0) AS count,"
                + " u.value AS mine, f.user IS NOT NULL AS flagged FROM items i"
                + " LEFT JOIN (SELECT item_id, AVG(value) AS average, COUNT(*) AS count FROM ratings GROUP BY item_id) r"
                + " ON r.item_id = i.id"
                + " LEFT JOIN ratings u ON u.item_id = i.id AND u.user = ?"
                + " LEFT JOIN flags f ON f.item_id = i.id AND f.user = ?"
                + " ORDER BY " + order;
    }

    synchronized List<KivoMod> publishedItems(String sortMethod, String user) throws SQLException {
        List<KivoMod> items = new ArrayList<>();
        try (PreparedStatement query = community().prepareStatement(publishedQuery(sortMethod))) {
            query.setString(1, user);
            query.setString(2, user);
            try (ResultSet rows = query.executeQuery()) {
                while (rows.next()) {
                    KivoMod item = item(rows, Place.PUBLISHED);
                    item.published = true;
                    item.ratingAverage = rows.getFloat("average");
                    item.ratingCount = rows.getInt("count");
                    double mine = rows.getDouble("mine");
                    item.userRating = rows.wasNull() ? null : (float) mine;
                    item.flagged = rows.getBoolean("flagged");
                    items.add(item);
                }
            }
        }
        Set<String> here = installedIds();
        for (KivoMod item : items) item.installed = here.contains(item.id);
        return items;
    }

    private Set<String> installedIds() throws SQLException {
        Set<String> ids = new HashSet<>();
        try (Statement query = installed().createStatement(); ResultSet rows = query.executeQuery("SELECT id FROM items")) {
            while (rows.next()) ids.add(rows.getString(1));
        }
        return ids;
    }

    private KivoMod item(ResultSet rows, Place place) throws SQLException {
        KivoMod item = new KivoMod(rows.getString("id"), rows.getString("creator"), rows.getLong("created_at"),
                rows.getLong("updated_at"));
        item.title = rows.getString("title");
        item.category = rows.getString("category");
        item.description = rows.getString("description");
        item.metadata = rows.getString("metadata");
        item.tags = tagsOf(rows.getString("tags"));
        item.loadFrom(this, place);
        return item;
    }

    // The catalogue's view of an item: published, its ratings, this user's
    // rating and flag.
    synchronized void communityState(KivoMod item, String user) throws SQLException {
        try (PreparedStatement query = community().prepareStatement(
                "SELECT (SELECT COUNT(*) FROM items WHERE id = ?1),"
                + " (SELECT COALESCE(AVG(value), 0) FROM ratings WHERE item_id = ?1),"
                + " (SELECT COUNT(*) FROM ratings WHERE item_id = ?1),"
                + " (SELECT value FROM ratings WHERE item_id = ?1 AND user = ?2),"
                + " (SELECT COUNT(*) FROM flags WHERE item_id = ?1 AND user = ?2)")) {
            query.setString(1, item.id);
            query.setString(2, user);
            try (ResultSet row = query.executeQuery()) {
                row.next();
                synchronized (item) {
                    item.published = row.getInt(1) > 0;
                    item.ratingAverage = row.getFloat(2);
                    item.ratingCount = row.getInt(3);
                    double mine = row.getDouble(4);
                    item.userRating = row.wasNull() ? null : (float) mine;
                    item.flagged = row.getInt(5) > 0;
                }
            }
        }
    }

    synchronized boolean isInstalled(String id) throws SQLException {
        return exists(installed(), id);
    }

    synchronized boolean isPublished(String id) throws SQLException {
        return exists(community(), id);
    }

    private static boolean exists(Connection connection, String id) throws SQLException {
        try (PreparedStatement query = connection.prepareStatement("SELECT 1 FROM items WHERE id = ?")) {
            query.setString(1, id);
            try (ResultSet row = query.executeQuery()) {
                return row.next();
            }
        }
    }

    synchronized Map<String, byte[]> files(Place place, String id) {
        Map<String, byte[]> files = new LinkedHashMap<>();
        try (PreparedStatement query = connection(place).prepareStatement(
                "SELECT name, bytes FROM files WHERE item_id = ? ORDER BY name")) {
            query.setString(1, id);
            try (ResultSet rows = query.executeQuery()) {
                while (rows.next()) files.put(rows.getString(1), rows.getBytes(2));
            }
        } catch (SQLException failure) {
            ContentService.reportError("Reading the files of an item failed: " + failure.getMessage());
        }
        return files;
    }

    synchronized List<KivoModScreenshot> screenshots(Place place, String id) {
        List<KivoModScreenshot> screenshots = new ArrayList<>();
        try (PreparedStatement query = connection(place).prepareStatement(
                "SELECT image, thumbnail FROM screenshots WHERE item_id = ? ORDER BY position")) {
            query.setString(1, id);
            try (ResultSet rows = query.executeQuery()) {
                while (rows.next()) screenshots.add(new KivoModScreenshot(rows.getBytes(1), rows.getBytes(2)));
            }
        } catch (SQLException failure) {
            ContentService.reportError("Reading the screenshots of an item failed: " + failure.getMessage());
        }
        return screenshots;
    }

    // --- changes

    // The whole item, replacing what was kept under its id.
    private static void write(Connection connection, KivoMod item, Map<String, byte[]> files,
            List<KivoModScreenshot> screenshots) throws SQLException {
        try (PreparedStatement upsert = connection.prepareStatement(
                "INSERT INTO items (id, creator, title, category, description, metadata, tags, created_at, updated_at)"
                + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET title = excluded.title,"
                + " category = excluded.category, description = excluded.description, metadata = excluded.metadata,"
                + " tags = excluded.tags, updated_at = excluded.updated_at")) {
            upsert.setString(1, item.id);
            upsert.setString(2, item.creator);
            upsert.setString(3, item.title);
            upsert.setString(4, item.category);
            upsert.setString(5, item.description);
            upsert.setString(6, item.metadata);
            upsert.setString(7, new JSONArray(item.tags).toString());
            upsert.setLong(8, item.createdAt);
            upsert.setLong(9, item.updatedAt);
            upsert.executeUpdate();
        }
        for (String table : new String[] {"files", "screenshots"}) {
            try (PreparedStatement clear = connection.prepareStatement("DELETE FROM " + table + " WHERE item_id = ?")) {
                clear.setString(1, item.id);
                clear.executeUpdate();
            }
        }
        try (PreparedStatement insert = connection.prepareStatement(
                "INSERT INTO files (item_id, name, bytes) VALUES (?, ?, ?)")) {
            for (Map.Entry<String, byte[]> file : files.entrySet()) {
                insert.setString(1, item.id);
                insert.setString(2, file.getKey());
                insert.setBytes(3, file.getValue());
                insert.executeUpdate();
            }
        }
        try (PreparedStatement insert = connection.prepareStatement(
                "INSERT INTO screenshots (item_id, position, image, thumbnail) VALUES (?, ?, ?, ?)")) {
            int position = 0;
            for (KivoModScreenshot screenshot : screenshots) {
                insert.setString(1, item.id);
                insert.setInt(2, position++);
                insert.setBytes(3, screenshot.imagePng);
                insert.setBytes(4, screenshot.thumbnailPng);
                insert.executeUpdate();
            }
        }
    }

    synchronized void saveInstalled(KivoMod item, Map<String, byte[]> files, List<KivoModScreenshot> screenshots)
            throws SQLException {
        transaction(installed(), connection -> {
            write(connection, item, files, screenshots);
            return null;
        });
    }

    // Copies the installed item into the catalogue; its creation time there is
    // the first publication's.
    synchronized void publish(KivoMod item, long now) throws SQLException {
        Map<String, byte[]> files = files(Place.INSTALLED, item.id);
        List<KivoModScreenshot> screenshots = screenshots(Place.INSTALLED, item.id);
        transaction(community(), connection -> {
            KivoMod published = copyOf(item, now);
            write(connection, published, files, screenshots);
            return null;
        });
    }

    private static KivoMod copyOf(KivoMod item, long updatedAt) {
        KivoMod copy = new KivoMod(item.id, item.creator, item.createdAt, updatedAt);
        synchronized (item) {
            copy.title = item.title;
            copy.category = item.category;
            copy.description = item.description;
            copy.metadata = item.metadata;
            copy.tags = new ArrayList<>(item.tags);
        }
        return copy;
    }

    synchronized void unpublish(String id) throws SQLException {
        remove(community(), id);
    }

    synchronized void deleteInstalled(String id) throws SQLException {
        remove(installed(), id);
    }

    private static void remove(Connection connection, String id) throws SQLException {
        transaction(connection, c -> {
            try (PreparedStatement delete = c.prepareStatement("DELETE FROM items WHERE id = ?")) {
                delete.setString(1, id);
                delete.executeUpdate();
            }
            return null;
        });
    }

    // Installs the catalogue's copy of an item on this console.
    synchronized boolean install(String id) throws SQLException {
        KivoMod published = null;
        try (PreparedStatement query = community().prepareStatement(
                "SELECT " + ITEM_COLUMNS + " FROM items i WHERE i.id = ?")) {
            query.setString(1, id);
            try (ResultSet row = query.executeQuery()) {
                if (row.next()) published = item(row, Place.PUBLISHED);
            }
        }
        if (published == null) return false;
        KivoMod copy = published;
        Map<String, byte[]> files = files(Place.PUBLISHED, id);
        List<KivoModScreenshot> screenshots = screenshots(Place.PUBLISHED, id);
        transaction(installed(), connection -> {
            write(connection, copy, files, screenshots);
            return null;
        });
        return true;
    }

    synchronized void rate(String id, String user, float value) throws SQLException {
        transaction(community(), connection -> {
            try (PreparedStatement upsert = connection.prepareStatement(
                    "INSERT INTO ratings (item_id, user, value) VALUES (?, ?, ?)"
                    + " ON CONFLICT(item_id, user) DO UPDATE SET value = excluded.value")) {
                upsert.setString(1, id);
                upsert.setString(2, user);
                upsert.setFloat(3, value);
                upsert.executeUpdate();
            }
            return null;
        });
    }

    // False when this user had flagged the item already.
    synchronized boolean flag(String id, String user) throws SQLException {
        return transaction(community(), connection -> {
            try (PreparedStatement insert = connection.prepareStatement(
                    "INSERT OR IGNORE INTO flags (item_id, user) VALUES (?, ?)")) {
                insert.setString(1, id);
                insert.setString(2, user);
                return insert.executeUpdate() == 1;
            }
        });
    }

    // --- the catalogue's first use

    static void insertSeed(Connection connection, KivoMod item, Map<String, byte[]> files,
            List<KivoModScreenshot> screenshots, Map<String, Float> ratings) throws SQLException {
        write(connection, item, files, screenshots);
        try (PreparedStatement insert = connection.prepareStatement(
                "INSERT INTO ratings (item_id, user, value) VALUES (?, ?, ?)")) {
            for (Map.Entry<String, Float> rating : ratings.entrySet()) {
                insert.setString(1, item.id);
                insert.setString(2, rating.getKey());
                insert.setFloat(3, rating.getValue());
                insert.executeUpdate();
            }
        }
    }

    static List<String> tagsOf(String json) {
        List<String> tags = new ArrayList<>();
        try {
            JSONArray array = new JSONArray(json);
            for (int i = 0; i < array.length(); ++i) tags.add(array.getString(i));
        } catch (JSONException unreadable) {
            // A damaged tag list reads as no tags.
        }
        return tags;
    }

    // The integrity check of both databases; "ok" when sound.
    synchronized String integrity() throws SQLException {
        StringBuilder answer = new StringBuilder();
        // Checking is no use of the catalogue: a new one stays unseeded.
        for (Connection connection : new Connection[] {installed(), catalogue()}) {
            try (Statement query = connection.createStatement();
                 ResultSet row = query.executeQuery("PRAGMA integrity_check")) {
                row.next();
                if (answer.length() > 0) answer.append(", ");
                answer.append(row.getString(1));
            }
        }
        return answer.toString();
    }
}
