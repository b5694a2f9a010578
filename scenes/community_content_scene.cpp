// The community content scene: a camera for the backdrop and the browser,
// offered two screenshots painted in code (entry 0 for created items, entry 1
// for edited ones).
#include "content/kivo_community_content.h"
#include "scenes/pictures.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

void buildCommunityContentScene(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.12f, 0.14f, 0.2f, 1.0f});
  auto& browser = engine.createObject("CommunityContent").addComponent<KivoCommunityContent>();
  browser.m_textureScreenshots = {
      pictures::grid(64, 4, {40, 110, 200, 255}, {230, 230, 240, 255}),
      pictures::grid(64, 8, {200, 90, 40, 255}, {250, 220, 120, 255}),
  };
}
