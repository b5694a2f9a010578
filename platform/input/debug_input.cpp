// The name tables of the controller's codes.
#include "platform/input/debug_input.h"

#include <utility>

#include "platform/input/kivo_controller.h"

namespace tv::kivo::console::api {

namespace {

using Names = std::pair<int, const char*>;

// Pairs codes with the spelling of their constants for nameIn() to search. The codes are taken
// from KivoController, so a changed value there needs no edit here, but a new axis gives an empty
// string until it gets a row.
constexpr Names AxisNames[] = {
    {KivoController::AXIS_LS_X, "AXIS_LS_X"}, {KivoController::AXIS_LS_Y, "AXIS_LS_Y"},
    {KivoController::AXIS_RS_X, "AXIS_RS_X"}, {KivoController::AXIS_RS_Y, "AXIS_RS_Y"},
    {KivoController::AXIS_L2, "AXIS_L2"},     {KivoController::AXIS_R2, "AXIS_R2"},
};

// Kept apart from the axes, so a number used for both an axis and a button would still get the
// right name from each function.
constexpr Names ButtonNames[] = {
    {KivoController::BUTTON_P, "BUTTON_P"},
    {KivoController::BUTTON_M, "BUTTON_M"},
    {KivoController::BUTTON_H, "BUTTON_H"},
    {KivoController::BUTTON_W, "BUTTON_W"},
    {KivoController::BUTTON_L1, "BUTTON_L1"},
    {KivoController::BUTTON_R1, "BUTTON_R1"},
    {KivoController::BUTTON_L3, "BUTTON_L3"},
    {KivoController::BUTTON_R3, "BUTTON_R3"},
    {KivoController::BUTTON_DPAD_UP, "BUTTON_DPAD_UP"},
    {KivoController::BUTTON_DPAD_DOWN, "BUTTON_DPAD_DOWN"},
    {KivoController::BUTTON_DPAD_RIGHT, "BUTTON_DPAD_RIGHT"},
    {KivoController::BUTTON_DPAD_LEFT, "BUTTON_DPAD_LEFT"},
    {KivoController::BUTTON_MENU, "BUTTON_MENU"},
};

// Taking the array by reference lets the compiler deduce N, so one function serves both tables and
// rows can be added without updating a count.
template <size_t N>
std::string nameIn(const Names (&table)[N], int code) {
  // A linear search in which the first match wins, so row order matters only if two rows share a
  // code.
  for (const auto& [each, name] : table) {
    if (each == code) return name;
  }
  return {};
}

}  // namespace

std::string DebugInput::DebugGetAxisName(int axis) { return nameIn(AxisNames, axis); }

std::string DebugInput::DebugGetButtonName(int button) { return nameIn(ButtonNames, button); }

}  // namespace tv::kivo::console::api
