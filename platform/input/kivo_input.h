// The platform input: a copy of the axes and buttons of players 0 … 3 (also the
// native device ids), refreshed from the native input library once per frame,
// and the per-player queries on that copy.
#pragma once

#include <array>

namespace KivoSDK {

class KivoInput {
 public:
  // Bits of the mouse button word, index 0 of GetKendroMouseInfo.
  static constexpr int KENDRO_MOUSE_BUTTON_LEFT = 1;
  static constexpr int KENDRO_MOUSE_BUTTON_RIGHT = 2;
  static constexpr int KENDRO_BUTTON_MIDDLE = 4;
  static constexpr int KENDRO_BUTTON_BACK = 8;
  static constexpr int KENDRO_BUTTON_FORWARD = 16;
  static constexpr int KENDRO_BUTTON_6 = 32;
  static constexpr int KENDRO_BUTTON_7 = 64;
  static constexpr int KENDRO_BUTTON_8 = 128;

  // Reads every polled axis and button of the four devices, then the keyboard
  // keys as buttons of player 0, all under the lock. Does nothing once the
  // engine's default input is selected. A binding failure of the library
  // reaches the caller; what was written before it stays.
  static void UpdateInputFrame();

  // Pass straight to the library; the stored copy is not touched.
  static void ClearButtonStates();
  static void ClearAxes();
  static void ClearButtons();

  // Stored values; 0 or false for a player outside 0 … 3 or a code not polled.
  static float GetAxis(int playerNum, int axis);
  static float GetAxisRaw(int playerNum, int axis);
  static bool GetButton(int playerNum, int button);
  static bool GetButtonDown(int playerNum, int button);
  static bool GetButtonUp(int playerNum, int button);

  // True when any of players 0, 1, 2, 3 (asked in this order) answers true.
  static bool GetButton(int button);
  static bool GetButtonDown(int button);
  static bool GetButtonUp(int button);

  // A device name is known for that index in KivoSDK::Joysticks.
  static bool IsControllerConnected(int playerNum);

  static int GetKendroMouseInfo(int index);

  // Debugging aids, not used by the system: log the down and up transitions
  // of one button, or of every polled button, of a device.
  static void debugKivoController(int deviceId, int button);
  static void debugKivoController(int deviceId);

 private:
  // One entry per code, indexed by it: every polled axis identifier and key
  // code lies below these bounds, and entries never written read neutral.
  static constexpr int AXIS_CODE_LIMIT = 19;
  static constexpr int BUTTON_CODE_LIMIT = 143;
  using AxisMap = std::array<float, AXIS_CODE_LIMIT>;
  using ButtonMap = std::array<bool, BUTTON_CODE_LIMIT>;
  struct States;

  static States& states();
  static float GetState(int axis, const AxisMap& map);
  static bool GetState(int button, const ButtonMap& map);
  static void UpdateTolvaKendroKeyboard();  // caller holds the lock
};

}  // namespace KivoSDK
