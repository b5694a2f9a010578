// The input mode switches: scene components that each switch one input mode
// of the platform on, once, as soon as the console's plugin is ready.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

// Checks at start and then once a frame; the switch is never called before
// the plugin reports itself initialized, nor after the object is gone.
class PluginReadySwitch : public engine::Component {
 protected:
  void onStart() override;
  // The switch of KivoSDK this component calls.
  virtual void switchOn() = 0;

 private:
  engine::Routine WaitForPlugin();
};

// Leaves input to the engine's default handling; shows "Engine Default Input".
class KivoDefaultInput : public PluginReadySwitch {
 protected:
  void switchOn() override;
  void onGui() override;
};

// The plugin treats generic input devices as the Kendro mouse.
class KivoEnableGenericAsKendroMouse : public PluginReadySwitch {
 protected:
  void switchOn() override;
};

// The plugin quits the application when it is paused.
class KivoEnableQuitOnPause : public PluginReadySwitch {
 protected:
  void switchOn() override;
};
