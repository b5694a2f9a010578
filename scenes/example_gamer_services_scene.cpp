// The gamer services example: the screen of the platform's services over a
// plain backdrop.
#include "examples/kivo_show_products.h"
#include "scenes/example_scenes.h"
#include "scenes/scene_kit.h"

void buildShowProductsScene(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.08f, 0.09f, 0.12f, 1.0f});
  engine.createObject("KivoShowProducts").addComponent<KivoShowProducts>();
}
