// Start-ups of the plugin that the console is told to fail from now on, on
// top of the profile's: the host's run-time switch (kivo-player's
// "plugin-fail N"), so the game's retries can be watched end to end.
package tv.kivo.console;

public final class StartupFaults {
    private static int remaining;

    private StartupFaults() {}

    // The next COUNT start-ups fail; a count below 1 lets them succeed again.
    public static synchronized void failNext(int count) { remaining = Math.max(0, count); }

    // Why this start-up fails, or null when it is not one of those told to fail.
    public static synchronized String take() {
        if (remaining == 0) return null;
        --remaining;
        return "The console was told to fail this start-up (" + remaining + " more to fail)";
    }
}
