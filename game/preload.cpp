// The preload scene's delayed move to the title scene.
#include "game/preload.h"

#include "engine/engine.h"
#include "engine/method_table.h"

void Preload::onStart() { invoke("DelayedStart", DELAY_SECONDS); }

void Preload::DelayedStart() { engine::Engine::current().loadScene(TITLE_SCENE); }

const engine::MethodTable& Preload::methods() const {
  static const engine::MethodTable table = engine::MethodTable::of<Preload>().add("DelayedStart", &Preload::DelayedStart);
  return table;
}
