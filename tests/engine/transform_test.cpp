// World poses of transforms: kept from one read to the next, they must still
// follow every move, turn, scaling and reparenting anywhere above them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/transform.h"

namespace {

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

// The world pose worked out from the local values along the chain, from
// scratch, with the full arithmetic at every level (no parent taken as unmoved).
Pose poseThroughTheChain(const engine::Transform& transform) {
  const engine::Transform* up = transform.parent();
  if (up == nullptr) return {transform.localPosition(), transform.localRotation(), transform.localScale()};
  const Pose above = poseThroughTheChain(*up);
  return {above.position + above.rotation * (above.scale * transform.localPosition()),
          engine::renormalized(above.rotation * transform.localRotation()), above.scale * transform.localScale()};
}

void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " component " << i;
}

void expectPoseFollowsTheChain(const engine::Transform& transform) {
  const Pose expected = poseThroughTheChain(transform);
  expectNear(transform.position(), expected.position, "position");
  EXPECT_GT(std::abs(glm::dot(transform.rotation(), expected.rotation)), 1.0f - 1e-4f) << "rotation";
  expectNear(transform.lossyScale(), expected.scale, "scale");
}

// A pose kept through a move must be the one a fresh derivation gives, to the
// bit, and that one the full arithmetic through the chain (a zero's sign aside).
void expectKeptPosesAreTheDerivedOnes(const std::vector<engine::Transform*>& transforms) {
  std::vector<Pose> kept;
  for (const engine::Transform* transform : transforms) {
    kept.push_back({transform->position(), transform->rotation(), transform->lossyScale()});
  }
  for (engine::Transform* transform : transforms) {
    if (transform->parent() == nullptr) transform->parentChanged();
  }
  for (size_t i = 0; i < transforms.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "transform " << i);
    const Pose full = poseThroughTheChain(*transforms[i]);
    EXPECT_TRUE(transforms[i]->position() == kept[i].position && kept[i].position == full.position);
    EXPECT_TRUE(transforms[i]->rotation() == kept[i].rotation && kept[i].rotation == full.rotation);
    EXPECT_TRUE(transforms[i]->lossyScale() == kept[i].scale && kept[i].scale == full.scale);
  }
}

TEST(Transform, WorldPosesFollowMovesTurnsScalingAndReparentingAbove) {
  engine::Engine engine;
  std::vector<engine::Transform*> transforms;
  for (int i = 0; i < 12; ++i) {
    engine::Transform& transform = engine.createObject(std::string(1, static_cast<char>('A' + i))).transform();
    // A chain of four, then branches hanging off it.
    if (i > 0) transform.setParent(transforms[static_cast<size_t>(i < 4 ? i - 1 : i % 4)], false);
    transforms.push_back(&transform);
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  std::uniform_int_distribution<size_t> pick(0, transforms.size() - 1);
  std::uniform_int_distribution<int> operation(0, 9);
  for (int round = 0; round < 400; ++round) {
    engine::Transform& target = *transforms[pick(random)];
    const glm::vec3 v{value(random), value(random), value(random)};
    switch (operation(random)) {
      case 0: target.setLocalPosition(v); break;
      case 1: target.setPosition(v); break;
      case 2: target.translate(v, round % 2 == 0 ? engine::Space::Self : engine::Space::World); break;
      case 3: target.rotate(v * 20.0f, round % 2 == 0 ? engine::Space::Self : engine::Space::World); break;
      case 4: target.setLocalEulerAngles(v * 50.0f); break;
      case 5: target.setEulerAngles(v * 50.0f); break;
      case 6: target.setLocalScale(glm::abs(v) + 0.5f); break;
      case 7: target.lookAt(v); break;
      case 8: {
        // Cycles are refused; keeping the world pose is checked below.
        engine::Transform* parent = round % 5 == 0 ? nullptr : transforms[pick(random)];
        const glm::vec3 before = target.position();
        const bool keep = round % 3 != 0;
        engine::Transform* oldParent = target.parent();
        target.setParent(parent, keep);
        if (keep && target.parent() != oldParent) expectNear(target.position(), before, "kept position");
        break;
      }
      case 9:
        // Back where it started, as a pool's holder stays: the poses below skip its arithmetic.
        target.setLocalPosition(glm::vec3(0.0f));
        target.setLocalRotation(engine::QuaternionIdentity);
        target.setLocalScale(glm::vec3(1.0f));
        break;
    }
    // Reading only some each round leaves a mix of fresh and stale poses.
    for (size_t i = round % 3; i < transforms.size(); i += 3) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", transform " << i);
      expectPoseFollowsTheChain(*transforms[i]);
    }
    if (round % 7 == 6) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      expectKeptPosesAreTheDerivedOnes(transforms);
    }
  }
  for (engine::Transform* transform : transforms) expectPoseFollowsTheChain(*transform);
}

// A pool's holder sits unmoved and its objects' poses skip its arithmetic:
// every way of moving it (or a holder below it) must bring that arithmetic
// back for the poses below, and every way back to rest leave it out again.
TEST(Transform, PosesBelowFollowAHolderLeavingAndReturningToRest) {
  using engine::Space;
  engine::Engine engine;
  engine::Transform& holder = engine.createObject("Holder").transform();
  engine::Transform& group = engine.createObject("Group").transform();
  engine::Transform& member = engine.createObject("Member").transform();
  group.setParent(&holder, false);
  member.setParent(&group, false);
  const glm::vec3 v{1.5f, -2.0f, 0.75f};
  const std::vector<std::pair<const char*, std::function<void(engine::Transform&)>>> moves{
      {"setPosition", [&](engine::Transform& t) { t.setPosition(v); }},
      {"setLocalPosition", [&](engine::Transform& t) { t.setLocalPosition(v); }},
      {"translate in own axes", [&](engine::Transform& t) { t.translate(v, Space::Self); }},
      {"translate in world axes", [&](engine::Transform& t) { t.translate(v, Space::World); }},
      {"setRotation", [&](engine::Transform& t) { t.setRotation(engine::quaternionFromEuler(v * 30.0f)); }},
      {"setLocalRotation", [&](engine::Transform& t) { t.setLocalRotation(engine::quaternionFromEuler(v * 30.0f)); }},
      {"rotate about one own axis", [&](engine::Transform& t) { t.rotate({0.0f, 25.0f, 0.0f}, Space::Self); }},
      {"rotate in world axes", [&](engine::Transform& t) { t.rotate(v * 10.0f, Space::World); }},
      {"setEulerAngles", [&](engine::Transform& t) { t.setEulerAngles(v * 40.0f); }},
      {"lookAt", [&](engine::Transform& t) { t.lookAt(v); }},
      {"setLocalScale", [&](engine::Transform& t) { t.setLocalScale({2.0f, 0.5f, 1.0f}); }},
  };
  const std::vector<std::pair<const char*, std::function<void(engine::Transform&)>>> rests{
      {"local values", [](engine::Transform& t) {
         t.setLocalPosition(glm::vec3(0.0f));
         t.setLocalRotation(engine::QuaternionIdentity);
         t.setLocalScale(glm::vec3(1.0f));
       }},
      {"world values", [](engine::Transform& t) {
         t.setLocalScale(glm::vec3(1.0f));
         t.setPosition(glm::vec3(0.0f));
         t.setRotation(engine::QuaternionIdentity);
       }},
  };
  auto expectTheFullArithmetic = [&](const char* when) {
    for (const engine::Transform* t : {&group, &member}) {
      const Pose full = poseThroughTheChain(*t);
      EXPECT_TRUE(t->position() == full.position) << when << ", " << t->sceneObject().name();
      EXPECT_TRUE(t->rotation() == full.rotation) << when << ", " << t->sceneObject().name();
      EXPECT_TRUE(t->lossyScale() == full.scale) << when << ", " << t->sceneObject().name();
    }
  };
  for (engine::Transform* moved : {&holder, &group}) {
    for (const auto& [how, move] : moves) {
      for (const auto& [back, rest] : rests) {
        SCOPED_TRACE(testing::Message() << moved->sceneObject().name() << " by " << how << ", back by " << back);
        for (engine::Transform* t : {&holder, &group}) rests[0].second(*t);
        member.setLocalPosition({3.0f, 1.0f, -4.0f});
        member.setLocalRotation(engine::quaternionFromEuler({10.0f, 70.0f, -20.0f}));
        expectTheFullArithmetic("at rest");
        move(*moved);
        expectTheFullArithmetic("moved");
        rest(*moved);
        expectTheFullArithmetic("back at rest");
        member.setPosition({-2.0f, 5.0f, 1.0f});
        expectTheFullArithmetic("member placed in the world");
      }
    }
  }
}

TEST(Transform, TurnsAboutOneOwnAxisComposeAsTheEulerTurnAndStayUnit) {
  engine::Engine engine;
  engine::Transform& transform = engine.createObject("Turning").transform();
  const glm::dquat start = glm::normalize(glm::dquat(0.8, -0.3, 0.4, 0.2));
  for (int axis = 0; axis < 3; ++axis) {
    for (float angle : {1.0f, -0.37f, 45.0f, -179.5f, 725.0f}) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << " about axis " << axis);
      transform.setLocalRotation(glm::quat(start));
      glm::vec3 degrees{0.0f};
      degrees[axis] = angle;
      const int turns = 5000;
      for (int i = 0; i < turns; ++i) {
        transform.rotate(degrees);
        const float length = glm::length(transform.localRotation());
        if (std::abs(length - 1.0f) > 1e-6f) FAIL() << "length " << length << " after " << i + 1 << " turns";
      }
      // Turns about one own axis add up: the same as one turn by their sum,
      // worked out in double from the angle as a float turn holds it.
      glm::dvec3 axisVector{0.0};
      axisVector[axis] = 1.0;
      const double step = static_cast<double>(glm::radians(angle) * 0.5f) * 2.0;
      const glm::dquat expected = start * glm::angleAxis(step * turns, axisVector);
      EXPECT_GT(std::abs(glm::dot(glm::dquat(transform.localRotation()), expected)), 1.0 - 1e-7);
      // One turn agrees with the Euler turn's product.
      transform.setLocalRotation(glm::quat(start));
      transform.rotate(degrees);
      const glm::quat euler = glm::normalize(glm::quat(start) * engine::quaternionFromEuler(degrees));
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(transform.localRotation()[i], euler[i], 1e-6f) << "component " << i;
    }
  }
}

TEST(Transform, ADestroyedChildStandsAloneAtItsLocalPose) {
  engine::Engine engine;
  engine::SceneObject& parent = engine.createObject("Parent");
  engine::SceneObject& child = engine.createObject("Child");
  child.transform().setParent(&parent.transform(), false);
  parent.transform().setPosition({10.0f, 0.0f, 0.0f});
  child.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  expectNear(child.transform().position(), {11.0f, 2.0f, 3.0f}, "under the parent");
  engine.destroyImmediate(child);
  EXPECT_EQ(child.transform().parent(), nullptr);
  expectNear(child.transform().position(), {1.0f, 2.0f, 3.0f}, "alone");
}

}  // namespace
