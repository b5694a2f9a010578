// The four players' input table.
#include "examples/kivo_input_test.h"

#include <chrono>
#include <string>

#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/input/debug_input.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"

namespace {

using KivoSDK::KivoInput;
using tv::kivo::console::api::DebugInput;
using tv::kivo::console::api::KivoController;

// Polls each player's axes and buttons on every update into maps keyed by player and then by code,
// and draws one column per player. A button change lasts a single frame, so onUpdate stores a
// moment half a second ahead, and the change counts as shown while that moment is still to come.
// The GUI and the published state both ask wentDown and wentUp, so no flag has to be reset.
constexpr auto ShownFor = std::chrono::milliseconds(500);
// Four columns of the longest names fit a full-HD screen; scaled to the one there is.
constexpr glm::vec2 GuiDesignSize{1920.0f, 1080.0f};

}  // namespace

float KivoInputTest::GetAxis(int controller, int axis, const AxisValues& map) {
  const auto player = map.find(controller);
  if (player == map.end()) return 0.0f;
  // A find adds no entry for an unknown code, and the const map would not allow operator[] here.
  const auto value = player->second.find(axis);
  return value == player->second.end() ? 0.0f : value->second;
}

bool KivoInputTest::CheckButton(int controller, int button, const ButtonMoments& map, engine::WallClockTime now) {
  const auto player = map.find(controller);
  if (player == map.end()) return false;
  const auto moment = player->second.find(button);
  // A press at 10.0 s stores 10.5 s: it still shows at 10.4 and no longer at 10.5. Expired moments
  // stay in the map and just fail this test.
  return moment != player->second.end() && moment->second > now;
}

bool KivoInputTest::wentDown(int controller, int button) const {
  return CheckButton(controller, button, _buttonDown, now());
}
bool KivoInputTest::wentUp(int controller, int button) const { return CheckButton(controller, button, _buttonUp, now()); }

engine::WallClockTime KivoInputTest::now() const { return sceneObject().engine().clock().wallClock(); }

void KivoInputTest::onCreate() {
  for (int player = 0; player < KivoController::MAX_CONTROLLERS; ++player) {
    // Empty inner maps make every axis read 0 and every button false until the first update.
    _axis[player] = {};
    _buttonDown[player] = {};
    _buttonUp[player] = {};
  }
}

void KivoInputTest::onStart() { sceneObject().keepAcrossLoads(); }

void KivoInputTest::onUpdate() {
  // Read once, so that all changes found in this update expire together.
  const engine::WallClockTime until = now() + ShownFor;
  for (int player = 0; player < KivoController::MAX_CONTROLLERS; ++player) {
    for (const int code : _axises) _axis[player][code] = KivoInput::GetAxis(player, code);
    for (const int code : _buttons) {
      // Only a change writes here, so holding a button does not extend its time, while a new press
      // restarts it. A quick tap can leave both up and down true for a while.
      if (KivoInput::GetButtonDown(player, code)) _buttonDown[player][code] = until;
      if (KivoInput::GetButtonUp(player, code)) _buttonUp[player][code] = until;
    }
  }
}

void KivoInputTest::onGui() {
  engine::Gui& gui = engine::Gui::current();
  gui.setMatrix(gui.scaleToScreen(GuiDesignSize));
  const glm::vec2 screen = gui.screenSize();
  gui.beginHorizontal({engine::width(screen.x)});
  gui.flexibleSpace();
  for (int player = 0; player < KivoController::MAX_CONTROLLERS; ++player) {
    gui.beginVertical({engine::height(screen.y)});
    for (const int code : _axises) {
      gui.label(engine::formatText("({0}) {1} val={2}", {std::to_string(code), DebugInput::DebugGetAxisName(code),
                                                          engine::toLogText(axis(player, code))}));
    }
    // Takes the spare height between the axis labels and the button labels, which keeps the latter
    // at the bottom.
    gui.flexibleSpace();
    for (const int code : _buttons) {
      gui.label(engine::formatText("({0}) {1} up={2} down={3}",
                                   {std::to_string(code), DebugInput::DebugGetButtonName(code),
                                    engine::toLogText(wentUp(player, code)), engine::toLogText(wentDown(player, code))}));
    }
    // Must close before the next player begins, or the next column would nest inside this one.
    gui.endVertical();
  }
  gui.flexibleSpace();
  gui.endHorizontal();
}

void KivoInputTest::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  for (int player = 0; player < KivoController::MAX_CONTROLLERS; ++player) {
    std::string down, up;
    for (const int code : _buttons) {
      // The separator is chosen before the append, so the first name gets no leading space and no
      // change leaves an empty string.
      if (wentDown(player, code)) down += (down.empty() ? "" : " ") + DebugInput::DebugGetButtonName(code);
      if (wentUp(player, code)) up += (up.empty() ? "" : " ") + DebugInput::DebugGetButtonName(code);
    }
    const std::string prefix = "player" + std::to_string(player);
    writer.field(prefix + "Down", down, engine::FieldAccess::ReadOnly);
    writer.field(prefix + "Up", up, engine::FieldAccess::ReadOnly);
  }
}
