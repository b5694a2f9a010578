// Opening the console's SQLite database files. The driver's native open, when
// SQLite cannot open the file, raises its exception in Java and then makes
// another JNI call with it pending (undefined behaviour, which -Xcheck:jni
// reports), so what SQLite would refuse is refused here first, as a plain
// SQLException.
package tv.kivo.console;

import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.SQLException;

public final class DatabaseFile {
    private DatabaseFile() {}

    // A connection to the database in FILE, made when it does not exist yet.
    public static Connection open(Path file) throws SQLException {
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
        return DriverManager.getConnection("jdbc:sqlite:" + absolute);
    }
}
