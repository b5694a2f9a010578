// GuiOverlay: GUI code that belongs to no scene (developer tools of the host,
// such as an inspector), run by the engine in every GUI pass over the scene's
// GUI: it sees each input event before the scene's components and paints
// after them, so it stays on top and a click on it reaches nothing below.
#pragma once

#include "engine/object.h"

namespace engine {

class GuiOverlay : public Object {
 public:
  // Once a frame, after the late per-frame step and before the GUI passes.
  virtual void onOverlayFrame() {}
  // Every GUI pass, as a component's onGui.
  virtual void onOverlayGui() = 0;
};

}  // namespace engine
