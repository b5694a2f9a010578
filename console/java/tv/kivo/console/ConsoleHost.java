// What the console asks of the machine it runs on, answered by the host
// program's native methods: attached devices (kept by the native input
// library), the screen's safe area and cursor, and quitting.
package tv.kivo.console;

public final class ConsoleHost {
    private ConsoleHost() {}

    // The name of attached device 0 … 3, or null when none is attached there.
    public static native String deviceName(int deviceId);

    // Nanoseconds since a key of any device or the keyboard last went down
    // (or up), as the native input library saw it; -1 before the first.
    public static native long nanosSinceKey(boolean down);

    // The fraction 0 … 1 of the screen the game's picture fills, centred.
    public static native void setSafeArea(float fraction);

    public static native void showCursor(boolean visible);

    // Controllers and keyboard stop feeding the console's input library and
    // are left to the engine's own input.
    public static native void useDefaultInput();

    // The desktop's mouse, a generic pointing device, feeds the console's
    // mouse words as its Kendro mouse.
    public static native void useGenericAsKendroMouse();

    // Ends the application at the end of the current frame.
    public static native void quit();
}
