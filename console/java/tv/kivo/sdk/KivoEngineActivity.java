// The console plugin's activity: the game's screen. It hears the console's
// life-cycle events from the host and has two diagnostics that report how
// long ago the last key went down or up.
package tv.kivo.sdk;

import android.app.Activity;
import tv.kivo.console.GameMessages;

public class KivoEngineActivity extends Activity {
    private static volatile long lastKeyDownNanos = System.nanoTime();
    private static volatile long lastKeyUpNanos = System.nanoTime();

    public KivoEngineActivity() {}

    // The host tells the activity about console key transitions.
    public static void keyWentDown() { lastKeyDownNanos = System.nanoTime(); }
    public static void keyWentUp() { lastKeyUpNanos = System.nanoTime(); }

    // The console's life-cycle, as the host sees the window.
    public void onPause() { KivoEnginePlugin.paused(); }
    public void onResume() { GameMessages.send("onResume", ""); }
    public void onMenuAppearing() { GameMessages.send("onMenuAppearing", ""); }

    public void debugDisplayKeyDownElapsed() {
        report("key down", lastKeyDownNanos);
    }

    public void debugDisplayKeyUpElapsed() {
        report("key up", lastKeyUpNanos);
    }

    private static void report(String what, long since) {
        double milliseconds = (System.nanoTime() - since) / 1.0e6;
        GameMessages.log(String.format(java.util.Locale.ROOT, "Elapsed since last %s: %.1f ms", what, milliseconds));
    }
}
