// The plugin's own worker thread: the console's services answer on it, after
// the latency the console profile asks for, never on the game's thread.
package tv.kivo.console;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

public final class PluginThread {
    private static final ScheduledExecutorService worker = Executors.newSingleThreadScheduledExecutor(work -> {
        Thread thread = new Thread(work, "kivo-plugin");
        // The game may end at any moment; pending answers must not hold it.
        thread.setDaemon(true);
        return thread;
    });

    private PluginThread() {}

    public static void later(long milliseconds, Runnable work) {
        worker.schedule(() -> {
            try {
                work.run();
            } catch (RuntimeException failure) {
                GameMessages.logError("The console plugin failed: " + failure);
            }
        }, Math.max(0, milliseconds), TimeUnit.MILLISECONDS);
    }
}
