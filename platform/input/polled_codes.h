// The codes the platform input asks the native input library for on every
// refresh, in asking order: per device its axes and buttons, then the keys of
// the console keyboard (keys of device 0).
#pragma once

#include <array>

#include "platform/input/tolva_kendro_keyboard.h"

namespace KivoSDK {

// Sticks (0, 1, 11, 14) and triggers (17, 18), in reading order.
constexpr std::array<int, 6> POLLED_AXES = {0, 1, 11, 14, 17, 18};

// P, M, H, W, L1, R1, L3, R3, D-pad up, down, right, left, menu, in reading order.
constexpr std::array<int, 13> POLLED_BUTTONS = {96, 99, 100, 97, 102, 103, 106,
                                                107, 19, 20, 22, 21, 82};

// The console keyboard's keys in declaration order.
constexpr std::array<int, TolvaKendroKeyboard::KEY_COUNT> KEYBOARD_KEYS = [] {
  std::array<int, TolvaKendroKeyboard::KEY_COUNT> codes{};
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = TolvaKendroKeyboard::KEYS[i].code;
  return codes;
}();

}  // namespace KivoSDK
