// The public enumerations of the controller mapping framework: layouts,
// players, logical axes and buttons, button actions, dead-zone rules, sticks
// and triggers.
#pragma once

// The layout a slot is mapped with; Unknown has a generic layout, None is an
// empty slot.
enum class KivoMapType {
  GameStick_CONSOLE = 0,
  Kivo_CONSOLE = 1,
  Generic_ANDROID = 2,
  Broadcom_ANDROID = 3,
  MogaPro_ANDROID = 4,
  PS3_ANDROID = 5,
  XBOX360_ANDROID_wireless = 6,
  XBOX360_ANDROID = 7,
  Kivo_WIN = 8,
  GameStick_WIN = 9,
  PS3_WIN = 10,
  XBox360_WIN = 11,
  MotionInJoy_WIN = 12,
  GameStick_OSX = 13,
  PS3_OSX = 14,
  TattieBogle_OSX = 15,
  Unknown = 16,
  None = 17,
};

// Player Pn uses slot n - 1; P11 has no slot.
enum class KivoPlayer { None = 0, P01, P02, P03, P04, P05, P06, P07, P08, P09, P10, P11 };

enum class DeadzoneType { AxialClip = 0, CircularClip = 1, CircularMap = 2 };

enum class KivoAxis { LX = 0, LY, RX, RY, LT, RT, DX, DY };

enum class KivoButton { P = 0, M, H, W, LB, RB, L3, R3, LT, RT, DU, DD, DL, DR, START, SELECT, SYSTEM };

// Held, released this frame, pressed this frame.
enum class ButtonAction { Pressed = 0, UpFrame = 1, DownFrame = 2 };

enum class KivoJoystick { LeftStick = 0, RightStick = 1, DPad = 2 };

enum class KivoTrigger { Left = 0, Right = 1 };
