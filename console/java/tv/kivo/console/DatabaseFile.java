// Opening the console's SQLite database files. The driver's native open, when
// SQLite cannot open the file, raises its exception in Java and then makes
// another JNI call with it pending (undefined behaviour, which -Xcheck:jni
// reports), so what SQLite would refuse is refused here first, as a plain
// SQLException.
package tv.kivo.console;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.SQLException;
import java.util.Properties;
import org.sqlite.jdbc4.JDBC4Connection;

public final class DatabaseFile {
    private DatabaseFile() {}

    // A connection to the database in FILE, made when it does not exist yet.
    public static Connection open(Path file) throws SQLException {
        check(file);
        Path absolute = file.toAbsolutePath();
        // The driver's own connection, made as its driver class makes one:
        // the JDK's DriverManager would first load every driver that any jar
        // on the class path lists, and a driver registers itself with it.
        return new JDBC4Connection("jdbc:sqlite:" + absolute, absolute.toString(), new Properties());
    }

    // Whether A and B name one database: by identity where both files exist
    // (a hard link is the same file), otherwise by where they would be made,
    // links in their folders followed.
    public static boolean sameFile(Path a, Path b) {
        try {
            if (Files.exists(a) && Files.exists(b)) return Files.isSameFile(a, b);
        } catch (IOException unreadable) {
            // Compared by their paths below.
        }
        return placeOf(a).equals(placeOf(b));
    }

    // The real path of FILE's nearest existing folder, with the rest of FILE after it.
    private static Path placeOf(Path file) {
        Path absolute = file.toAbsolutePath().normalize();
        Path existing = absolute;
        while (existing != null && !Files.exists(existing)) existing = existing.getParent();
        if (existing == null) return absolute;
        try {
            return existing.toRealPath().resolve(existing.relativize(absolute));
        } catch (IOException unreadable) {
            return absolute;
        }
    }

    // Refuses what SQLite could not open or make in FILE; the driver is not loaded.
    public static void check(Path file) throws SQLException {
        Path absolute = file.toAbsolutePath();
        if (Files.exists(absolute)) {
            if (!Files.isRegularFile(absolute)) throw new SQLException("'" + absolute + "' is not a regular file");
            if (!Files.isReadable(absolute)) throw new SQLException("'" + absolute + "' cannot be read");
        } else {
            Path folder = absolute.getParent();
            if (folder == null || !Files.isDirectory(folder)) {
                throw new SQLException("the folder of '" + absolute + "' does not exist");
            }
            if (!Files.isWritable(folder)) throw new SQLException("'" + absolute + "' cannot be made");
        }
    }
}
