// The engine's Java player: holds the current activity and is the one road
// from Java to the engine's scene objects. The host boots it once per process.
package tv.kivo.engine;

import android.app.Activity;
import tv.kivo.sdk.KivoEngineActivity;

public final class EnginePlayer {
    // Read by the system through its EnginePlayer wrapper.
    public static Activity currentActivity;

    private EnginePlayer() {}

    // Called by the host right after the virtual machine is up.
    public static void boot() {
        if (currentActivity == null) {
            currentActivity = new KivoEngineActivity();
        }
    }

    // Queues a call of METHOD with PAYLOAD on the scene object OBJECT; the
    // engine delivers it on its main thread. Safe from any Java thread.
    public static native void sendMessage(String object, String method, String payload);
}
