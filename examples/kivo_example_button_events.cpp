// Quitting from a UI button.
#include "examples/kivo_example_button_events.h"

#include "engine/engine.h"

namespace tv::kivo::examples {

// Asks the screen to quit; the method table pairs this function with its name as a string.
void KivoExampleButtonEvents::ApplicationQuit() { sceneObject().engine().screen().requestQuit(); }

const engine::MethodTable& KivoExampleButtonEvents::methods() const {
  // Built on the first call, then shared by every instance.
  static const engine::MethodTable table =
      engine::MethodTable::of<KivoExampleButtonEvents>().add("ApplicationQuit", &KivoExampleButtonEvents::ApplicationQuit);
  return table;
}

}  // namespace tv::kivo::examples
