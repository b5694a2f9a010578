// The input mode switches' wait for the plugin, and the default input's label.
#include "platform/input/input_mode_switches.h"

#include "engine/gui.h"
#include "platform/kivo_sdk.h"

// Holds a component's one-off SDK call back until the plugin is ready: the start hook launches a
// routine that tests first and waits a frame only while the answer is no, then calls the
// subclass's switch once and ends.
void PluginReadySwitch::onStart() { startRoutine(WaitForPlugin()); }

engine::Routine PluginReadySwitch::WaitForPlugin() {
  while (!KivoSDK::isPluginInitComplete()) co_await engine::nextFrame();
  switchOn();
}

void KivoDefaultInput::switchOn() { KivoSDK::useDefaultInput(); }

void KivoDefaultInput::onGui() {
  engine::Gui& gui = engine::Gui::current();
  const glm::vec2 screen = gui.screenSize();
  gui.beginVertical({engine::height(screen.y)});
  // Flexible space before and after the label on both axes centres it in a screen-sized area.
  gui.flexibleSpace();
  gui.beginHorizontal({engine::width(screen.x)});
  gui.flexibleSpace();
  gui.label("Engine Default Input");
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.flexibleSpace();
  gui.endVertical();
}

void KivoEnableGenericAsKendroMouse::switchOn() { KivoSDK::enableGenericAsKendroMouse(); }

void KivoEnableQuitOnPause::switchOn() { KivoSDK::enableQuitOnPause(); }
