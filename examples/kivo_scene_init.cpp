// The init scene's hand-over to the splash.
#include "examples/kivo_scene_init.h"

#include "engine/engine.h"

void KivoSceneInit::onStart() { sceneObject().engine().loadScene(NextScene); }

void KivoSceneInit::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("NextScene", NextScene);
}
