// The console's controller class: the codes of its axes and buttons, the
// controller of each attached device with its name, the on-screen name and
// picture of each button, and the cursor switch.
package tv.kivo.console.api;

import android.graphics.drawable.BitmapDrawable;
import android.graphics.drawable.Drawable;
import tv.kivo.console.ButtonPictures;
import tv.kivo.console.ConsoleHost;

public final class KivoController {
    public static final int AXIS_LS_X = 0;
    public static final int AXIS_LS_Y = 1;
    public static final int AXIS_RS_X = 11;
    public static final int AXIS_RS_Y = 14;
    public static final int AXIS_L2 = 17;
    public static final int AXIS_R2 = 18;
    public static final int BUTTON_P = 96;
    public static final int BUTTON_M = 99;
    public static final int BUTTON_H = 100;
    public static final int BUTTON_W = 97;
    public static final int BUTTON_L1 = 102;
    public static final int BUTTON_R1 = 103;
    public static final int BUTTON_L3 = 106;
    public static final int BUTTON_R3 = 107;
    public static final int BUTTON_DPAD_UP = 19;
    public static final int BUTTON_DPAD_DOWN = 20;
    public static final int BUTTON_DPAD_RIGHT = 22;
    public static final int BUTTON_DPAD_LEFT = 21;
    public static final int BUTTON_MENU = 82;
    public static final int MAX_CONTROLLERS = 4;

    // The on-screen name and picture of one button.
    public static final class ButtonData {
        public String buttonName;
        public Drawable buttonDrawable;

        ButtonData(String buttonName, Drawable buttonDrawable) {
            this.buttonName = buttonName;
            this.buttonDrawable = buttonDrawable;
        }
    }

    private final int deviceId;

    private KivoController(int deviceId) {
        this.deviceId = deviceId;
    }

    // The controller of an attached device, or null. The native input library
    // keeps which devices are attached; this class only asks it.
    public static KivoController getControllerByPlayer(int deviceId) {
        if (deviceId < 0 || deviceId >= MAX_CONTROLLERS) return null;
        return ConsoleHost.deviceName(deviceId) == null ? null : new KivoController(deviceId);
    }

    // The device's name as it is now; null once the device has gone.
    public String getDeviceName() {
        return ConsoleHost.deviceName(deviceId);
    }

    // Null for a code that is no button of the controller.
    public static ButtonData getButtonData(int button) {
        String name = ButtonPictures.nameOf(button);
        if (name == null) return null;
        return new ButtonData(name, new BitmapDrawable(ButtonPictures.pictureOf(button)));
    }

    public static void showCursor(boolean visible) {
        ConsoleHost.showCursor(visible);
    }
}
