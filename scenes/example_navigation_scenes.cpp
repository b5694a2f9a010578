// The scene navigation examples: the init scene that hands over to the
// splash, and the splash whose logo fades in and out before the main scene.
#include "engine/mesh.h"
#include "examples/kivo_scene_init.h"
#include "examples/kivo_scene_splash.h"
#include "scenes/example_pictures.h"
#include "scenes/example_scenes.h"
#include "scenes/scene_kit.h"

void buildSceneInit(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  engine.createObject("KivoSceneInit").addComponent<KivoSceneInit>();
}

void buildSceneSplash(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  engine::SceneObject& picture = engine.createObject("SplashPicture");
  auto material = engine::Material::create({1.0f, 1.0f, 1.0f, 0.0f});
  material->setMainTexture(example_pictures::splash(256));
  picture.addComponent<engine::MeshRenderer>(engine::Mesh::quad({2.4f, 2.4f}), material);
  auto& splash = engine.createObject("KivoSceneSplash").addComponent<KivoSceneSplash>();
  splash.SplashMaterial = material;
}
