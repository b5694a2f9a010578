// InputManager: the game's one door to controller input. Players count from 1
// here and from 0 on the platform; every query reads the platform input at
// the moment it is asked. The facade lives on an object kept across loads.
// It also configures and ticks the controller mapping framework, hides the
// cursor, and carries the platform's four event listener methods (it does
// not register itself for them).
#pragma once

#include "controllers/kivo_types.h"
#include "engine/component.h"
#include "engine/object.h"
#include "platform/kivo_sdk.h"

class InputManager : public engine::Component,
                     public KivoSDK::IJoystickCalibrationListener,
                     public KivoSDK::IPauseListener,
                     public KivoSDK::IResumeListener,
                     public KivoSDK::IMenuAppearingListener {
 public:
  static constexpr const char* INSTANCE_NAME = "InputManager";
  static inline engine::Handle<InputManager> ONLY_INSTANCE;

  // The registered facade, created on an object of its own when there is none.
  static InputManager* Singleton();

  // Settings handed to the controller mapping framework.
  bool continuousScan = true;
  DeadzoneType deadzoneType = DeadzoneType::CircularClip;
  float deadzone = 0.25f;
  float triggerTreshold = 0.2f;

  // The last D-pad answers (-1, 0 or 1).
  float x_Axis_DPad = 0.0f;
  float y_Axis_DPad = 0.0f;

  float Get_x_Axis_LeftStick(int player) const { return axis(player, AXIS_LS_X); }
  float Get_y_Axis_LeftStick(int player) const { return axis(player, AXIS_LS_Y); }
  float Get_x_Axis_RightStick(int player) const { return axis(player, AXIS_RS_X); }
  float Get_y_Axis_RightStick(int player) const { return axis(player, AXIS_RS_Y); }
  float Get_axis_LeftTrigger(int player) const { return axis(player, AXIS_L2); }
  float Get_axis_RightTrigger(int player) const { return axis(player, AXIS_R2); }
  // Left (up) wins when both directions are held.
  float Get_x_Axis_DPad(int player);
  float Get_y_Axis_DPad(int player);

  bool Get_pressed_P(int player) const { return held(player, BUTTON_P); }
  bool Get_down_P(int player) const { return down(player, BUTTON_P); }
  bool Get_up_P(int player) const { return up(player, BUTTON_P); }
  bool Get_pressed_M(int player) const { return held(player, BUTTON_M); }
  bool Get_down_M(int player) const { return down(player, BUTTON_M); }
  bool Get_up_M(int player) const { return up(player, BUTTON_M); }
  bool Get_pressed_H(int player) const { return held(player, BUTTON_H); }
  bool Get_down_H(int player) const { return down(player, BUTTON_H); }
  bool Get_up_H(int player) const { return up(player, BUTTON_H); }
  bool Get_pressed_W(int player) const { return held(player, BUTTON_W); }
  bool Get_down_W(int player) const { return down(player, BUTTON_W); }
  bool Get_up_W(int player) const { return up(player, BUTTON_W); }
  bool Get_pressed_LeftStick(int player) const { return held(player, BUTTON_L3); }
  bool Get_down_LeftStick(int player) const { return down(player, BUTTON_L3); }
  bool Get_up_LeftStick(int player) const { return up(player, BUTTON_L3); }
  bool Get_pressed_RightStick(int player) const { return held(player, BUTTON_R3); }
  bool Get_down_RightStick(int player) const { return down(player, BUTTON_R3); }
  bool Get_up_RightStick(int player) const { return up(player, BUTTON_R3); }
  bool Get_pressed_LeftShoulder(int player) const { return held(player, BUTTON_L1); }
  bool Get_down_LeftShoulder(int player) const { return down(player, BUTTON_L1); }
  bool Get_up_LeftShoulder(int player) const { return up(player, BUTTON_L1); }
  bool Get_pressed_RightShoulder(int player) const { return held(player, BUTTON_R1); }
  bool Get_down_RightShoulder(int player) const { return down(player, BUTTON_R1); }
  bool Get_up_RightShoulder(int player) const { return up(player, BUTTON_R1); }
  bool Get_pressed_System(int player) const { return held(player, BUTTON_MENU); }
  bool Get_down_System(int player) const { return down(player, BUTTON_MENU); }
  bool Get_up_System(int player) const { return up(player, BUTTON_MENU); }
  // The triggers answer states, not transitions: down while off rest, up at rest.
  bool Get_pressed_LeftTrigger(int player) const { return triggerOff(player, AXIS_L2); }
  bool Get_down_LeftTrigger(int player) const { return triggerOff(player, AXIS_L2); }
  bool Get_up_LeftTrigger(int player) const { return !triggerOff(player, AXIS_L2); }
  bool Get_pressed_RightTrigger(int player) const { return triggerOff(player, AXIS_R2); }
  bool Get_down_RightTrigger(int player) const { return triggerOff(player, AXIS_R2); }
  bool Get_up_RightTrigger(int player) const { return !triggerOff(player, AXIS_R2); }
  // The console controller has neither.
  bool Get_pressed_Start(int) const { return false; }
  bool Get_down_Start(int) const { return false; }
  bool Get_up_Start(int) const { return false; }
  bool Get_pressed_Select(int) const { return false; }
  bool Get_down_Select(int) const { return false; }
  bool Get_up_Select(int) const { return false; }

  void KivoOnJoystickCalibration() override;
  void KivoOnPause() override;
  void KivoOnResume() override;
  void KivoMenuAppearing() override;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  // Controller codes: Android key codes and motion-event axes.
  static constexpr int AXIS_LS_X = 0, AXIS_LS_Y = 1, AXIS_RS_X = 11, AXIS_RS_Y = 14, AXIS_L2 = 17, AXIS_R2 = 18;
  static constexpr int BUTTON_P = 96, BUTTON_W = 97, BUTTON_M = 99, BUTTON_H = 100, BUTTON_L1 = 102,
                       BUTTON_R1 = 103, BUTTON_L3 = 106, BUTTON_R3 = 107, BUTTON_MENU = 82;
  static constexpr int BUTTON_DPAD_UP = 19, BUTTON_DPAD_DOWN = 20, BUTTON_DPAD_LEFT = 21, BUTTON_DPAD_RIGHT = 22;

  static float axis(int player, int code);
  static bool held(int player, int code);
  static bool down(int player, int code);
  static bool up(int player, int code);
  static bool triggerOff(int player, int code) { return axis(player, code) > 0.0f; }
  // -1 for `negative` held, else 1 for `positive` held, else 0.
  static float dpadAxis(int player, int negative, int positive);
};
