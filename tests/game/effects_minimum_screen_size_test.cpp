// The least screen height of far objects through real frames: the scale
// follows the depth before the main camera, is kept while nothing changes,
// wins over a scale written from outside and reaches the objects below.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "game/minimum_screen_size.h"

namespace {

constexpr double Dt = 1.0 / 60.0;

TEST(MinimumScreenSize, ScalesWithDepthAndPutsBackAScaleWrittenFromOutside) {
  engine::Engine engine;
  MinimumScreenSize* floor = nullptr;
  engine::Transform* below = nullptr;
  engine.addScene("Sizes", [&](engine::Engine& e) {
    engine::SceneObject& eye = e.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>();  // at the origin, looking along +z, 60° on 720 lines
    engine::SceneObject& object = e.createObject("Speck");
    floor = &object.addComponent<MinimumScreenSize>();
    floor->m_worldSize = 2.0f;
    floor->m_minPixels = 12.0f;
    engine::SceneObject& part = e.createObject("Part");
    part.transform().setParent(&object.transform(), false);
    part.transform().setLocalScale(glm::vec3(0.5f));
    below = &part.transform();
  });
  engine.loadSceneNow(0);

  // At scale 1 the speck is 720 / (2 tan 30°) · 2 / depth ≈ 1247 / depth pixels high.
  const float atScaleOne = 720.0f / (2.0f * std::tan(glm::radians(30.0f))) * 2.0f;
  struct Case {
    float depth;
    std::optional<float> writtenFromOutside;
    float scale;
  };
  const Case cases[] = {
      {50.0f, std::nullopt, 1.0f},              // near: large enough as it is
      {500.0f, std::nullopt, 12.0f * 500.0f / atScaleOne},
      {500.0f, std::nullopt, 12.0f * 500.0f / atScaleOne},  // unchanged
      {500.0f, 3.0f, 12.0f * 500.0f / atScaleOne},          // put back
      {800.0f, std::nullopt, 12.0f * 800.0f / atScaleOne},
      {5000.0f, std::nullopt, 40.0f},           // the largest scale
      {-100.0f, std::nullopt, 1.0f},            // behind the camera
      {-100.0f, 7.0f, 1.0f},
      {50.0f, std::nullopt, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth);
    floor->transform().setPosition({0.0f, 0.0f, c.depth});
    if (c.writtenFromOutside) floor->transform().setLocalScale(glm::vec3(*c.writtenFromOutside));
    engine.step(Dt);
    EXPECT_NEAR(floor->m_currentScale, c.scale, 1e-3f * c.scale);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(floor->transform().localScale()[i], c.scale, 1e-3f * c.scale);
      EXPECT_NEAR(below->lossyScale()[i], 0.5f * c.scale, 1e-3f * c.scale);
    }
    if (c.depth > 0.0f && c.scale > 1.0f && c.scale < 40.0f) {
      EXPECT_NEAR(floor->ScreenPixels(), 12.0f, 1e-2f);
    }
  }
}

}  // namespace
