// Safe-area steps from the D-pad and the slider that shows them.
#include "examples/kivo_safe_area.h"

#include <algorithm>

#include "engine/gui.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"
#include "platform/kivo_sdk.h"

namespace {

using tv::kivo::console::api::KivoController;

constexpr float SLIDER_WIDTH = 300.0f;

}  // namespace

// Only a change reaches the SDK, so holding at a bound calls nothing.
void KivoSafeArea::onUpdate() {
  float percentage = _percentage;
  if (KivoSDK::KivoInput::GetButtonDown(KivoController::BUTTON_DPAD_LEFT)) {
    percentage = std::max(0.0f, _percentage - STEP);
  } else if (KivoSDK::KivoInput::GetButtonDown(KivoController::BUTTON_DPAD_RIGHT)) {
    percentage = std::min(1.0f, _percentage + STEP);
  }
  if (percentage != _percentage) {
    _percentage = percentage;
    KivoSDK::setSafeArea(percentage);
  }
}

void KivoSafeArea::onGui() {
  engine::Gui& gui = engine::Gui::current();
  const glm::vec2 screen = gui.screenSize();
  gui.beginHorizontal({engine::width(screen.x)});
  gui.flexibleSpace();
  gui.beginVertical({engine::height(screen.y)});
  gui.flexibleSpace();
  gui.label("Use DPAD LEFT and RIGHT to adjust the Safe Area");
  // It only shows the value: a drag changes nothing.
  gui.horizontalSlider(_percentage, 0.0f, 1.0f, {engine::width(SLIDER_WIDTH)});
  gui.flexibleSpace();
  gui.endVertical();
  gui.flexibleSpace();
  gui.endHorizontal();
}

void KivoSafeArea::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("_percentage", _percentage, engine::FieldAccess::ReadOnly);
}
