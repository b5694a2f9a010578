// The preload scene: the console's callback receiver, which starts the plugin
// as a console game does, a camera, the loading caption and the Preload
// component, which moves on to the title scene.
#include "game/preload.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

void buildPreloadScene(engine::Engine& engine) {
  scene_kit::addCallbackReceiver(engine);
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.02f, 0.02f, 0.05f, 1.0f});
  scene_kit::addLabel(engine, "LoadingLabel", "KIVO AIR COMBAT",
                      {.anchor = {0.5f, 0.55f}, .size = {800.0f, 80.0f}, .fontSize = 56, .color = {1.0f, 0.85f, 0.3f, 1.0f}});
  scene_kit::addLabel(engine, "LoadingHint", "Loading...", {.anchor = {0.5f, 0.4f}, .fontSize = 24});
  engine.createObject("Preload").addComponent<Preload>();
}
