// The scene navigation examples: the init scene that hands over to the
// splash, the splash whose logo fades in and out before the main scene, the
// main and game menus, and the safe area's steps.
#include "engine/mesh.h"
#include "examples/kivo_safe_area.h"
#include "examples/kivo_scene_init.h"
#include "examples/kivo_scene_menu.h"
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

void buildSceneMain(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.1f, 0.12f, 0.2f, 1.0f});
  engine.createObject("KivoSceneMain").addComponent<KivoSceneMain>();
}

void buildSceneGame(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.2f, 0.12f, 0.1f, 1.0f});
  engine.createObject("KivoSceneGame").addComponent<KivoSceneGame>();
}

// A bright backdrop, so the black margins of a smaller safe area stand out.
void buildSafeAreaScene(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.15f, 0.55f, 0.35f, 1.0f});
  engine.createObject("KivoSafeArea").addComponent<KivoSafeArea>();
}
