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

constexpr std::array<int, 76> KEYBOARD_KEYS = [] {
  using Key = TolvaKendroKeyboard;
  return std::array<int, 76>{
    Key::A,          Key::B,          Key::C,           Key::D,          Key::E,
    Key::F,          Key::G,          Key::H,           Key::I,          Key::J,
    Key::K,          Key::L,          Key::M,           Key::N,          Key::O,
    Key::P,          Key::Q,          Key::R,           Key::S,          Key::T,
    Key::U,          Key::V,          Key::W,           Key::X,          Key::Y,
    Key::Z,          Key::ALT,        Key::BACK,        Key::BACK_SLASH, Key::BACK_SPACE,
    Key::CAPLOCK,    Key::COLON,      Key::COMMA,       Key::DELETE,     Key::DOWN_ARROW,
    Key::ENTER,      Key::EQUAL,      Key::ESCAPE,      Key::FORWARD_SLASH,
    Key::FUNCTION_1, Key::FUNCTION_2, Key::FUNCTION_3,  Key::FUNCTION_4, Key::FUNCTION_5,
    Key::FUNCTION_6, Key::FUNCTION_7, Key::FUNCTION_8,  Key::FUNCTION_9, Key::FUNCTION_10,
    Key::FUNCTION_11, Key::FUNCTION_12, Key::INSERT,    Key::LEFT_ARROW, Key::LEFT_BRACKET,
    Key::LEFT_CONTROL, Key::LEFT_SHIFT, Key::MINUS,     Key::NUMBER_1,   Key::NUMBER_2,
    Key::NUMBER_3,   Key::NUMBER_4,   Key::NUMBER_5,    Key::NUMBER_6,   Key::NUMBER_7,
    Key::NUMBER_8,   Key::NUMBER_9,   Key::NUMBER_0,    Key::PERIOD,     Key::PLUS,
    Key::QUOTE,      Key::RIGHT_ARROW, Key::RIGHT_BRACKET, Key::RIGHT_SHIFT, Key::SPACE,
    Key::TILDA,      Key::UP_ARROW,
};
}();

}  // namespace KivoSDK
