// The camera follow through real frames: the proportional follow of the
// per-frame step, the limits late in the frame, the look ahead of the target
// and the copied roll.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/maths.h"
#include "game/camera_follow_target.h"

namespace {

constexpr double Dt = 1.0 / 60.0;

// Notes the camera's local position between the per-frame and the late steps.
class BetweenSteps : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> watched;
  glm::vec3 seen{0.0f};

 protected:
  void onUpdate() override { seen = watched->transform().localPosition(); }
};

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addScene("Follow", [this](engine::Engine& e) {
      // Camera and aircraft share a rig, so local positions are relative to it.
      engine::SceneObject& rig = e.createObject("Rig");
      rig.transform().setPosition({100.0f, 30.0f, -300.0f});
      aircraft = &e.createObject("Aircraft");
      aircraft->transform().setParent(&rig.transform(), false);
      camera = &e.createObject("MainCamera");
      camera->setTag("MainCamera");
      camera->transform().setParent(&rig.transform(), false);
      camera->addComponent<engine::Camera>();
      follow = &camera->addComponent<CameraFollowTarget>();
      follow->target = aircraft;
      probe = &e.createObject("Probe").addComponent<BetweenSteps>();
      probe->watched = camera;
    });
    engine.loadSceneNow(0);
  }

  engine::Engine engine;
  engine::SceneObject* aircraft = nullptr;
  engine::SceneObject* camera = nullptr;
  CameraFollowTarget* follow = nullptr;
  BetweenSteps* probe = nullptr;
};

TEST_F(CameraFollowTest, ConstructionDefaults) {
  EXPECT_EQ(follow->offset, glm::vec3(0.0f));
  EXPECT_EQ(follow->limitsV, glm::vec2(-3.0f, 3.0f));
  EXPECT_EQ(follow->limitsH, glm::vec2(-5.0f, 5.0f));
  EXPECT_EQ(follow->smoothTime, 0.0f);
  EXPECT_EQ(follow->m_lookAtHeightOffset, 10.0f);
}

struct FollowCase {
  const char* name;
  float smoothTime;
  glm::vec3 offset;
  glm::vec3 targetLocal;
  glm::vec3 afterFollow;  // at the end of the per-frame step
  glm::vec3 afterLimits;  // at the end of the frame
};

class CameraFollowTableTest : public CameraFollowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTableTest, FollowsInProportionThenClamps) {
  const FollowCase& c = GetParam();
  follow->smoothTime = c.smoothTime;
  follow->offset = c.offset;
  aircraft->transform().setLocalPosition(c.targetLocal);
  // Two frames: the result does not build up, each frame starts from the offset.
  for (int frame = 0; frame < 2; ++frame) {
    engine.step(Dt);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(probe->seen[axis], c.afterFollow[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(camera->transform().localPosition()[axis], c.afterLimits[axis], 1e-5f) << "axis " << axis;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraFollowTableTest,
    ::testing::Values(
        FollowCase{"HalfWay", 0.5f, {0, 2, -10}, {4, 1, 0}, {2, 2.5f, -10}, {2, 2.5f, -10}},
        FollowCase{"ClampedToTheRightLimit", 0.5f, {0, 2, -10}, {20, 0, 0}, {10, 2, -10}, {5, 2, -10}},
        FollowCase{"ClampedToTheLeftLimit", 0.5f, {0, 2, -10}, {-20, 0, 0}, {-10, 2, -10}, {-5, 2, -10}},
        FollowCase{"ClampedToTheUpperLimit", 1.0f, {0, 2, -10}, {0, 4, 0}, {0, 6, -10}, {0, 3, -10}},
        FollowCase{"ClampedToTheLowerLimit", 1.0f, {0, 0, -10}, {0, -8, 0}, {0, -8, -10}, {0, -3, -10}},
        FollowCase{"FactorAboveOneIsOne", 3.0f, {0, 0, -10}, {2, 1, 5}, {2, 1, -10}, {2, 1, -10}},
        FollowCase{"FactorBelowZeroIsZero", -1.0f, {1, 1, -10}, {2, 1, 5}, {1, 1, -10}, {1, 1, -10}},
        FollowCase{"ZIsAlwaysTheOffsets", 0.5f, {0, 0, -7}, {0, 0, 40}, {0, 0, -7}, {0, 0, -7}}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(CameraFollowTest, RollsWithTheAircraftInTheSameFrame) {
  follow->smoothTime = 0.5f;
  follow->offset = {0.0f, 2.0f, -10.0f};
  engine.step(Dt);
  EXPECT_NEAR(engine::deltaAngle(0.0f, camera->transform().eulerAngles().z), 0.0f, 1e-3f);
  for (float roll : {30.0f, -45.0f, 10.0f}) {
    aircraft->transform().setLocalEulerAngles({0.0f, 0.0f, roll});
    engine.step(Dt);
    EXPECT_NEAR(engine::deltaAngle(roll, camera->transform().eulerAngles().z), 0.0f, 1e-3f) << roll;
  }
}

TEST_F(CameraFollowTest, TurnsTowardAPointAheadOfTheAircraft) {
  follow->smoothTime = 0.5f;
  follow->offset = {0.0f, 2.0f, -10.0f};
  aircraft->transform().setLocalPosition({4.0f, -6.0f, 0.0f});
  engine.step(Dt);
  // One frame turns by the factor dt × 5 only: still well off the look direction.
  const auto lookDirection = [&] {
    return glm::normalize(aircraft->transform().position() - camera->transform().position() +
                          glm::vec3(0.0f, 0.0f, follow->m_lookAtHeightOffset));
  };
  const float firstFrameOff = glm::degrees(std::acos(glm::dot(camera->transform().forward(), lookDirection())));
  EXPECT_GT(firstFrameOff, 5.0f);
  // From straight ahead it has turned a twelfth of the way (5 per second at 60 frames a second).
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  const float turned = std::acos(glm::dot(camera->transform().forward(), ahead));
  EXPECT_NEAR(turned / std::acos(glm::dot(lookDirection(), ahead)), 5.0f / 60.0f, 0.003f);
  for (int frame = 0; frame < 180; ++frame) engine.step(Dt);
  // Camera at local (2, -1, -10) clamped, aircraft at (4, -6, 0): it looks along (2, -5, 20).
  EXPECT_NEAR(glm::length(camera->transform().localPosition() - glm::vec3(2.0f, -1.0f, -10.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(glm::vec3(2.0f, -5.0f, 20.0f))), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(camera->transform().forward(), lookDirection()), 1.0f, 1e-5f);
  EXPECT_NEAR(engine::deltaAngle(0.0f, camera->transform().eulerAngles().z), 0.0f, 1e-3f);  // level aircraft
}

}  // namespace
