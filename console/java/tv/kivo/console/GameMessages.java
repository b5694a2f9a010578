// Messages of the console to the game: every one goes to the game's receiver
// scene object, whichever thread sends it.
package tv.kivo.console;

import tv.kivo.engine.EnginePlayer;

public final class GameMessages {
    public static final String RECEIVER = "KivoGameObject";

    private GameMessages() {}

    public static void send(String method, String payload) {
        EnginePlayer.sendMessage(RECEIVER, method, payload == null ? "" : payload);
    }

    // The game's log, plain and error.
    public static void log(String text) { send("DebugLog", text); }
    public static void logError(String text) { send("DebugLogError", text); }
}
