// The console plugin's activity: the game's screen. It hears the console's
// life-cycle events from the host and has two diagnostics that report how
// long ago the last key of the console went down or up.
package tv.kivo.sdk;

import android.app.Activity;
import tv.kivo.console.ConsoleHost;
import tv.kivo.console.GameMessages;

public class KivoEngineActivity extends Activity {
    public KivoEngineActivity() {}

    // The console's life-cycle, as the host sees the window.
    public void onPause() { KivoEnginePlugin.paused(); }
    public void onResume() { GameMessages.send("onResume", ""); }
    public void onMenuAppearing() { GameMessages.send("onMenuAppearing", ""); }

    public void debugDisplayKeyDownElapsed() {
        report("key down", ConsoleHost.nanosSinceKey(true));
    }

    public void debugDisplayKeyUpElapsed() {
        report("key up", ConsoleHost.nanosSinceKey(false));
    }

    private static void report(String what, long nanos) {
        GameMessages.log(nanos < 0 ? "No " + what + " yet"
                : String.format(java.util.Locale.ROOT, "Elapsed since last %s: %.1f ms", what, nanos / 1.0e6));
    }
}
