// KivoInput: maps the engine's own joystick input onto one controller layout
// for up to ten players: detection and slots, per-model tables, queries with
// dead zones and trigger thresholds, press and release events.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "controllers/kivo_types.h"

class KivoInput {
 public:
  KivoInput() = delete;

  // --- settings and slot information (kivo_input.cpp) ---
  static void SetContinuousScanning(bool active);
  static void SetPlugCheckInterval(float seconds);
  static void SetSinglePlayerSecure(bool secure);
  static void SetDeadzone(DeadzoneType type, float radius);
  static void SetTriggerThreshold(float threshold);
  // Resets the engine's input axes and clears every slot's events and states.
  static void ResetInput();
  static bool GetControllerConnection();
  static std::string GetControllerName(KivoPlayer player);
  static KivoMapType GetControllerType(KivoPlayer player);

  // --- the per-frame update (controller_update.cpp) ---
  static void UpdateControllers();

  // --- queries (queries.cpp) ---
  static float GetAxis(KivoAxis axis, KivoPlayer player);
  static bool GetButton(KivoButton button, KivoPlayer player);
  static bool GetButtonDown(KivoButton button, KivoPlayer player);
  static bool GetButtonUp(KivoButton button, KivoPlayer player);
  static glm::vec2 GetJoystick(KivoJoystick joystick, KivoPlayer player);
  static float GetJoystickAngle(KivoJoystick joystick, KivoPlayer player);
  static float GetTrigger(KivoTrigger trigger, KivoPlayer player);

  // --- pure stick maths (deadzones.cpp) ---
  static glm::vec2 CheckDeadzoneAxial(float xAxis, float yAxis, float deadzone);
  static glm::vec2 CheckDeadzoneCircular(float xAxis, float yAxis, float deadRadius);
  static glm::vec2 CheckDeadzoneRescaled(float xAxis, float yAxis, float deadRadius);
  // Degrees counter-clockwise from +x in [0, 360), or -1 at rest.
  static float CalculateJoystickAngle(glm::vec2 joystickInput);

  // Answer the D-pad of wireless Xbox 360 controllers on Android through
  // joystick buttons (they share them with M, P and W).
  static inline bool XBOX360W_ANDROID_DPAD = false;

 private:
  friend struct KivoInputTestAccess;  // tests reach the settings no operation sets

  static constexpr int playersMax = 10;

  enum class Platform { MacOS = 0, Windows = 1, Android = 2, iOS = 3 };
  enum class AndroidBluetoothDevice { Kivo = 0, MogaPro = 1 };

  class PlayerController {
   public:
    PlayerController(KivoPlayer player, KivoMapType controllerType);

    bool checkMapType(KivoMapType againstType) const { return mapType == againstType; }
    void setController(KivoPlayer player, KivoMapType mapType);
    void resetControllerCache();
    void scanController();
    float rangeMapTriggerAxis(float axisValue, KivoAxis triggerAxis);
    // Sets a logical axis's engine name and inversion; an empty name stands
    // for "no such axis". A trigger's start flag begins again.
    void setAxis(KivoAxis axis, std::string name, bool invert);
    // False when the layout has no such axis (or the value is outside KivoAxis).
    bool hasAxis(KivoAxis axis) const;
    // The logical axis as read from the engine; 0 when there is no such axis.
    float readAxis(KivoAxis axis) const;

    // The name and inversion fields of one logical axis (null outside KivoAxis).
    struct AxisFields {
      std::string PlayerController::*name;
      bool PlayerController::*invert;
    };
    static AxisFields axisFields(KivoAxis axis);
    // The event and state flags of LT, RT, DU, DD, DL, DR (null for other buttons).
    struct EventFields {
      bool PlayerController::*upEvent;
      bool PlayerController::*downEvent;
      bool PlayerController::*downState;
    };
    static EventFields eventFields(KivoButton button);

    KivoPlayer player;
    KivoMapType mapType;
    bool mapConfirmed = false;
    // Engine axis names; an empty name stands for "no such axis".
    std::string map_LX, map_LY, map_RX, map_RY, map_LT, map_RT, map_DX, map_DY;
    bool invert_LX = false, invert_LY = false, invert_RX = false, invert_RY = false;
    bool invert_LT = false, invert_RT = false, invert_DX = false, invert_DY = false;
    bool upEventLT = false, upEventRT = false, downEventLT = false, downEventRT = false;
    bool downStateLT = false, downStateRT = false;

   private:
    bool initAxisLT = false, initAxisRT = false;
    // Each logical axis's engine axis slot (-1 for none) and inversion, taken
    // from the name when it is set, so a read parses nothing.
    struct EngineAxis {
      int slot = -1;
      bool invert = false;
    };
    std::array<EngineAxis, 8> engineAxes;

   public:
    bool upEventDU = false, upEventDD = false, upEventDR = false, upEventDL = false;
    bool downEventDU = false, downEventDD = false, downEventDR = false, downEventDL = false;
    bool downStateDU = false, downStateDD = false, downStateDR = false, downStateDL = false;
  };

  // The static fields, set up on first use of the class (which is when the
  // running platform is read from the engine).
  struct Fields {
    Fields();
    float plugCheckInterval = 3.0f;
    bool scanContinuously = true;
    float deadzoneRadius = 0.25f;
    float triggerThreshold = 0.1f;
    Platform platform = Platform::MacOS;
    DeadzoneType deadzoneType = DeadzoneType::CircularClip;
    bool secureSinglePlayerMap = true;
    AndroidBluetoothDevice BT_HID_Device = AndroidBluetoothDevice::MogaPro;
    float lastPlugCheckTime = -1.0f;
    std::optional<std::vector<std::string>> controllerNames;
    std::array<KivoMapType, playersMax> mapTypes;
    std::array<std::optional<PlayerController>, playersMax> playerControllers;
    int controllerCount = 0;
  };
  // Inline: every query starts here.
  static Fields& fields() {
    static Fields instance;
    return instance;
  }

  // The slot of a player, or null when the player has none (None, P11, or
  // beyond the joysticks of the last check) or the slot is empty.
  static PlayerController* connectedSlot(KivoPlayer player);

  // device_names.cpp
  static KivoMapType findMapType(int index, const std::string& controllerName);

  // map_tables.cpp
  static void mapController(PlayerController& playerController);
  static int GetKivoKeyCode(int buttonNum, KivoPlayer player);
  static bool GetButton(int buttonNum, ButtonAction action, KivoPlayer player);
  static bool GetButton(KivoButton button, ButtonAction buttonAction, KivoPlayer player);

  // controller_update.cpp
  static bool SwitchSinglePlayerMap();

  // queries.cpp
  static bool GetCachedButtonEvent(KivoButton button, ButtonAction buttonAction, int playerIndex);
};
