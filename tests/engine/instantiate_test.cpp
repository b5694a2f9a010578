// Engine::instantiate: a copy of an object with its children and components
// keeps the settings, comes to life on its own, and lives apart from the original.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/particle_system.h"
#include "engine/renderers.h"

namespace {

using engine::Engine;
using engine::Handle;
using engine::SceneObject;

// Counts its own life-cycle calls, so a test can tell whether a copy was created, enabled and
// started by itself or merely carried the original's history along. The copying constructor names
// just the base, `skill` and `wingman`; a new setting has to be added there too, or copies get its
// default value.
class Pilot : public engine::Component {
 public:
  Pilot() = default;
  // The settings are copied; the counts below start afresh in a copy.
  Pilot(const Pilot& other) : Component(other), skill(other.skill), wingman(other.wingman) {}

  int skill = 1;
  Handle<SceneObject> wingman;
  // These are left out of the copying constructor, so a copy begins at 0 even when the original
  // has already run some frames.
  int created = 0, enabledCount = 0, started = 0, updates = 0;
  std::shared_ptr<Component> clone() const override { return copyOf(*this); }

 protected:
  void onCreate() override { ++created; }
  void onEnable() override { ++enabledCount; }
  void onStart() override { ++started; }
  void onUpdate() override { ++updates; }
};

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// "Ship" (tag "Enemy", a Pilot) with a child "Wing" (a mesh renderer and a
// switched-off particle system) and an inactive grandchild "Light".
class InstantiateTest : public ::testing::Test {
 protected:
  // The scene is only registered here; the lambda runs when `loadSceneNow` builds scene 0, and
  // that is also when `original` gets its value.
  void SetUp() override {
    engine.addScene("S", [this](Engine& e) {
      SceneObject& other = e.createObject("Leader");
      SceneObject& ship = e.createObject("Ship");
      ship.setTag("Enemy");
      ship.transform().setPosition({0, 5, 100});
      Pilot& pilot = ship.addComponent<Pilot>();
      pilot.skill = 7;
      // Leader is outside the Ship hierarchy, so this reference must still lead to the same object
      // after copying.
      pilot.wingman = &other;
      SceneObject& wing = e.createObject("Wing");
      wing.transform().setParent(&ship.transform(), false);
      // The local pose is set after parenting, so these values are relative to the ship and not to
      // the world.
      wing.transform().setLocalPosition({2, 0, 1});
      wing.transform().setLocalEulerAngles({0, 0, 30});
      wing.transform().setLocalScale({3, 1, 1});
      wing.addComponent<engine::MeshRenderer>(engine::Mesh::cube(), engine::Material::create({1, 0, 0, 1}));
      auto& trail = wing.addComponent<engine::ParticleSystem>();
      trail.duration = 2.5;
      trail.setEnabled(false);
      SceneObject& light = e.createObject("Light");
      light.transform().setParent(&wing.transform(), false);
      light.setActive(false);
      original = &ship;
    });
    engine.loadSceneNow(0);
    // One frame runs before each test, so the original's Pilot has started and has one update
    // behind it when it is copied.
    engine.step(1.0 / 60);
  }

  Engine engine;
  // A plain pointer, good only while the ship lives. The test that destroys the ship keeps handles
  // for what it checks afterwards.
  SceneObject* original = nullptr;
};

TEST_F(InstantiateTest, TheCopyKeepsHierarchySettingsAndPoseAndComesToLife) {
  // The position and rotation given here replace the root's own pose, (0, 5, 100), while the
  // children keep their local poses.
  SceneObject& copy = engine.instantiate(*original, {10, 0, 50}, engine::quaternionFromEuler({0, 90, 0}));
  EXPECT_EQ(copy.name(), "Ship(Clone)");
  EXPECT_EQ(copy.tag(), "Enemy");
  expectNear(copy.transform().position(), {10, 0, 50});
  expectNear(copy.transform().forward(), {1, 0, 0});

  Pilot* pilot = copy.getComponent<Pilot>();
  ASSERT_NE(pilot, nullptr);
  EXPECT_NE(pilot, original->getComponent<Pilot>());
  EXPECT_EQ(pilot->skill, 7);
  EXPECT_EQ(pilot->wingman.get(), engine.find("Leader"));  // a reference outside the copy stays
  // Creation and enabling happen inside `instantiate`, whereas the start waits for the next frame,
  // hence 1, 1 and 0 before any step.
  EXPECT_EQ(pilot->created, 1);
  EXPECT_EQ(pilot->enabledCount, 1);
  EXPECT_EQ(pilot->started, 0);

  ASSERT_EQ(copy.transform().childCount(), 1);
  SceneObject& wing = copy.transform().child(0).sceneObject();
  EXPECT_EQ(wing.name(), "Wing");
  // A yaw of 90 degrees turns local z into world x and local x into world -z, so the offset (2, 0,
  // 1) becomes (1, 0, -2) and the wing ends up at (11, 0, 48).
  expectNear(wing.transform().localPosition(), {2, 0, 1});
  expectNear(wing.transform().localEulerAngles(), {0, 0, 30});
  expectNear(wing.transform().localScale(), {3, 1, 1});
  // The child sits where it sat on the original, relative to the new pose.
  expectNear(wing.transform().position(), glm::vec3(10, 0, 50) + glm::vec3(1, 0, -2));
  auto* trail = wing.getComponent<engine::ParticleSystem>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->enabled());
  EXPECT_DOUBLE_EQ(trail->duration, 2.5);
  ASSERT_EQ(wing.transform().childCount(), 1);
  SceneObject& light = wing.transform().child(0).sceneObject();
  EXPECT_FALSE(light.activeSelf());
  // Inactivity passes down the hierarchy, not up: the sleeping Light leaves its parent Wing
  // active.
  EXPECT_TRUE(wing.activeInHierarchy());

  auto* renderer = wing.getComponent<engine::MeshRenderer>();
  auto* originalRenderer = original->transform().child(0).sceneObject().getComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Mesh and material are compared by identity: as long as neither renderer has asked for a
  // material of its own, both draw with the same ones.
  EXPECT_EQ(renderer->mesh(), originalRenderer->mesh());
  EXPECT_EQ(renderer->sharedMaterial(), originalRenderer->sharedMaterial());

  engine.step(1.0 / 60);
  EXPECT_EQ(pilot->started, 1);
  EXPECT_EQ(pilot->updates, 1);
  // One update from the frame in `SetUp` and one from the frame above; the copy has seen only the
  // latter.
  EXPECT_EQ(original->getComponent<Pilot>()->updates, 2);
}

TEST_F(InstantiateTest, OwnMaterialsOfCopyAndOriginalAreApart) {
  auto* originalRenderer = original->transform().child(0).sceneObject().getComponent<engine::MeshRenderer>();
  // Taken before `material()` is called, because that call gives the renderer its own instance and
  // `sharedMaterial()` then returns that one.
  const auto shared = originalRenderer->sharedMaterial();
  originalRenderer->material().setColor({0, 1, 0, 1});  // the original now draws with its own instance
  EXPECT_NE(originalRenderer->sharedMaterial(), shared);
  EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1));

  SceneObject& copy = engine.instantiate(*original, {0, 0, 0}, engine::QuaternionIdentity);
  auto* renderer = copy.transform().child(0).sceneObject().getComponent<engine::MeshRenderer>();
  // The copy takes over the green of the original's own instance, not the red of the material both
  // once came from.
  EXPECT_EQ(renderer->material().color(), glm::vec4(0, 1, 0, 1));
  renderer->material().setColor({0, 0, 1, 1});
  // Writes are checked in both directions: blue on the copy leaves the original green, and the
  // offset set on the original further down leaves the copy at (0, 0).
  EXPECT_EQ(originalRenderer->material().color(), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(renderer->sharedMaterial()->color(), glm::vec4(0, 0, 1, 1));
  originalRenderer->material().setMainTextureOffset({0, 0.5f});
  EXPECT_EQ(renderer->material().mainTextureOffset(), glm::vec2(0, 0));
}

TEST_F(InstantiateTest, HandlesToTheCopyLiveOnWhenTheOriginalIsDestroyed) {
  SceneObject& copy = engine.instantiate(*original, {0, 0, 0}, engine::QuaternionIdentity);
  Handle<SceneObject> copyRoot(&copy), copyWing(&copy.transform().child(0).sceneObject());
  Handle<Pilot> copyPilot(copy.getComponent<Pilot>());
  // Root, child and component are each tracked by a handle, since destroying the root has to empty
  // all three.
  Handle<SceneObject> originalRoot(original), originalWing(&original->transform().child(0).sceneObject());
  Handle<Pilot> originalPilot(original->getComponent<Pilot>());
  EXPECT_NE(copyRoot, originalRoot);
  EXPECT_NE(copyWing, originalWing);

  // Takes effect within the call, so the handles are checked without a step in between.
  engine.destroyImmediate(*original);
  EXPECT_FALSE(originalRoot);
  EXPECT_FALSE(originalWing);
  EXPECT_FALSE(originalPilot);
  ASSERT_TRUE(copyRoot);
  ASSERT_TRUE(copyWing);
  ASSERT_TRUE(copyPilot);
  EXPECT_EQ(copyWing->parent(), copyRoot.get());
  engine.step(1.0 / 60);
  // This was the copy's first frame, so it updates once although it was made from an object that
  // had already run.
  EXPECT_EQ(copyPilot->updates, 1);
  EXPECT_EQ(engine.find("Ship(Clone)"), copyRoot.get());
  EXPECT_EQ(engine.find("Ship"), nullptr);

  // A copy of the copy, then the first copy goes: the second stays whole.
  SceneObject& second = engine.instantiate(*copyRoot, {1, 1, 1}, engine::QuaternionIdentity);
  Handle<SceneObject> secondWing(&second.transform().child(0).sceneObject());
  // This destruction is deferred: it needs the step below before the handles read empty.
  engine.destroy(*copyRoot);
  engine.step(1.0 / 60);
  EXPECT_FALSE(copyRoot);
  EXPECT_FALSE(copyWing);
  ASSERT_TRUE(secondWing);
  EXPECT_EQ(secondWing->parent(), &second);
  // The suffix is appended to the name of whatever is copied, so it builds up from copy to copy.
  EXPECT_EQ(second.name(), "Ship(Clone)(Clone)");
}

}  // namespace
