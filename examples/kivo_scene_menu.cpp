// The navigation examples' menu: focus map, D-pad moves and the two buttons.
#include "examples/kivo_scene_menu.h"

#include "engine/engine.h"
#include "engine/gui.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"

namespace {

using tv::kivo::console::api::KivoController;

constexpr float BUTTON_HEIGHT = 60.0f;
constexpr const char* SPLASH_CAPTION = "Reset to Splash Screen";

}  // namespace

void KivoSceneMenu::onStart() {
  // Each entry names only the neighbour that exists: the first button has no Up and the second no
  // Down, so the menu does not wrap round.
  m_focusManager.Mappings[m_btnNextScene.identity()] = {.Down = m_btnSplashScreen.identity()};
  m_focusManager.Mappings[m_btnSplashScreen.identity()] = {.Up = m_btnNextScene.identity()};
  // Without a first selection no row would count as focused, so a release of P would load nothing.
  m_focusManager.SelectedButton = m_btnNextScene.identity();
}

// The focus moves when the D-pad button is released.
void KivoSceneMenu::onUpdate() {
  if (KivoSDK::KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_DOWN)) m_focusManager.FocusDown();
  if (KivoSDK::KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_UP)) m_focusManager.FocusUp();
}

void KivoSceneMenu::onGui() {
  engine::Gui& gui = engine::Gui::current();
  const glm::vec4 background = gui.backgroundColor;
  const glm::vec2 screen = gui.screenSize();
  auto row = [&](const focus::ButtonToken& button, const char* caption, const std::string& scene) {
    // The space before each row and the one after the last share the spare height, leaving a gap
    // above, between and below the buttons.
    gui.flexibleSpace();
    gui.beginHorizontal({engine::width(screen.x)});
    gui.flexibleSpace();
    const bool focused = m_focusManager.SelectedButton == button.identity();
    const bool clicked = focus::drawButton(gui, caption, focused, background, {engine::height(BUTTON_HEIGHT)});
    // A click counts on either button, focused or not, while P acts only on the focused one;
    // without that test one release would load both scenes in turn.
    if (clicked || (focused && KivoSDK::KivoInput::GetButtonUp(KivoController::BUTTON_P))) {
      sceneObject().engine().loadScene(scene);
    }
    gui.flexibleSpace();
    gui.endHorizontal();
  };
  gui.beginVertical({engine::height(screen.y)});
  row(m_btnNextScene, m_nextSceneCaption, NextScene);
  row(m_btnSplashScreen, SPLASH_CAPTION, SplashScene);
  gui.flexibleSpace();
  gui.endVertical();
}

std::string KivoSceneMenu::focusedButtonName() const {
  // Compares identities, the same test the drawing uses, so the published focus matches the button
  // drawn as focused.
  if (m_focusManager.SelectedButton == m_btnNextScene.identity()) return m_nextSceneCaption;
  if (m_focusManager.SelectedButton == m_btnSplashScreen.identity()) return SPLASH_CAPTION;
  return "none";
}

void KivoSceneMenu::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("NextScene", NextScene);
  writer.field("SplashScene", SplashScene);
  writer.field("focus", focusedButtonName(), engine::FieldAccess::ReadOnly);
}
