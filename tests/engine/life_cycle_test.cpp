// Life-cycle order and counts of components through frames and scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"

namespace {

using engine::Engine;
using engine::SceneObject;

// Shared by all recorders and tests in this file, one "label:step" entry per call in the order the
// engine made them. It outlives a single test, so whoever reads it clears it first.
std::vector<std::string> journal;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onPhysicsStep() override { note("physics"); }
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
  void onPostRender() override { note("post-render"); }
  // The GUI hook runs twice a frame with different events. Repaint is named as such and any other
  // event is noted as "layout".
  void onGui() override {
    note(engine::Gui::current().event().type == engine::GuiEventType::Repaint ? "repaint" : "layout");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* step) { journal.push_back(label_ + ":" + step); }
  std::string label_;
};

class LifeCycleTest : public ::testing::Test {
 protected:
  // Scenes are numbered in the order they are added, so First is 0 and Second is 1. Nothing is
  // created here, and the journal stays empty until a test loads a scene.
  void SetUp() override {
    journal.clear();
    engine.addScene("First", [](Engine& e) {
      SceneObject& a = e.createObject("A");
      a.addComponent<Recorder>("a");
      SceneObject& b = e.createObject("B");
      b.addComponent<Recorder>("b");
      // B becomes a child of A after both recorders exist, so destroying A must take B along.
      b.transform().setParent(&a.transform());
    });
    engine.addScene("Second", [](Engine& e) { e.createObject("C").addComponent<Recorder>("c"); });
  }
  Engine engine;
};

TEST_F(LifeCycleTest, OnlyComponentsBesideAnEnabledCameraHearThatItRendered) {
  SceneObject& viewer = engine.createObject("Viewer");
  viewer.addComponent<Recorder>("v");
  auto& camera = viewer.addComponent<engine::Camera>();
  engine.createObject("Other").addComponent<Recorder>("o");
  // This frame gets the start calls out of the way, so the journal below holds a plain running
  // frame. Two frames of 0.005 s add up to 0.01 s, still less than a 0.02 s physics step.
  engine.step(0.005);
  journal.clear();
  engine.step(0.005);  // too short for a physics step
  // After the late steps, before the GUI passes.
  const auto firstGui = std::find_if(journal.begin(), journal.end(),
                                     [](const std::string& line) { return line.find("layout") != std::string::npos; });
  // Cuts the journal at its first layout entry, leaving the exact order up to the camera's
  // rendering to compare. Other has no camera, so "o:post-render" must not appear.
  journal.erase(firstGui, journal.end());
  EXPECT_EQ(journal, (std::vector<std::string>{"v:update", "o:update", "v:late", "o:late", "v:post-render"}));
  camera.setEnabled(false);
  journal.clear();
  engine.step(0.005);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "v:post-render"), 0);
}

TEST_F(LifeCycleTest, SceneCreationThenFrameOrderAtFiftyFramesPerSecond) {
  // Creation and enabling are paired per component: a is enabled before b is created. No start is
  // noted, as that belongs to the first frame.
  engine.loadSceneNow(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
  journal.clear();
  engine.step(0.02);  // exactly one physics step; none before start
  // Each stage runs through all components before the next begins, and the layout pass finishes
  // for everyone before the first repaint.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late",
                                               "a:layout", "b:layout", "a:repaint", "b:repaint"}));
  journal.clear();
  // Now that both have started, the same frame length brings a physics call, which comes ahead of
  // the updates.
  engine.step(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:physics", "b:physics", "a:update", "b:update", "a:late",
                                               "b:late", "a:layout", "b:layout", "a:repaint", "b:repaint"}));
}

TEST_F(LifeCycleTest, PhysicsStepsPerFrameFollowGameTime) {
  engine.loadSceneNow(1);
  engine.step(1.0 / 60.0);  // start frame
  int physics = 0;
  // A frame of 1/60 s is shorter than a 0.02 s step, so 50 steps in 60 frames come about only if
  // leftover time is carried from one frame to the next.
  for (int frame = 0; frame < 60; ++frame) {
    journal.clear();
    engine.step(1.0 / 60.0);
    physics += static_cast<int>(std::count(journal.begin(), journal.end(), "c:physics"));
  }
  EXPECT_EQ(physics, 50);  // one second of 0.02 s steps
  journal.clear();
  // One long frame catches up with several steps: 0.1 / 0.02 = 5.
  engine.step(0.1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:physics"), 5);
}

TEST_F(LifeCycleTest, SceneLoadDestroysOldObjectsAtEndOfFrameThenCreatesNewOnes) {
  engine.loadSceneNow(0);
  engine.step(0.02);
  journal.clear();
  // The handle is taken while the old scene is alive, to show below that it reads empty once the
  // scene is gone.
  engine::Handle<Recorder> fromOldScene(engine.find("B")->getComponent<Recorder>());
  // Only asks for the load. The active index stays 0 until the end of the next frame, so code
  // running in that frame still sees the old scene.
  engine.loadScene("Second");
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  engine.step(0.02);
  // The old scene gets its full frame first. Then all its components are disabled before any is
  // destroyed, and only after that is the new scene built.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:physics", "b:physics", "a:update", "b:update", "a:late", "b:late",
                                               "a:layout", "b:layout", "a:repaint", "b:repaint", "a:disable",
                                               "b:disable", "a:destroy", "b:destroy", "c:create", "c:enable"}));
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.find("A"), nullptr);
  EXPECT_FALSE(fromOldScene);
  journal.clear();
  engine.step(0.02);
  // The new scene's component was created at the end of the previous frame, so its start is the
  // first call of this one, with no physics before it.
  EXPECT_EQ(journal.front(), "c:start");
}

TEST_F(LifeCycleTest, ComponentOnInactiveObjectWaitsForActivation) {
  engine.loadSceneNow(1);
  SceneObject& sleeper = engine.createObject("Sleeper");
  // Must come before the recorder is added; on an active object the component would be created at
  // once.
  sleeper.setActive(false);
  journal.clear();
  sleeper.addComponent<Recorder>("s");
  engine.step(0.02);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "s:create"), 0);
  journal.clear();
  // Activation runs the waiting hooks inside the call, without a step. Later switching repeats
  // just disable and enable, since creation happens once in a component's life.
  sleeper.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:create", "s:enable"}));
  sleeper.setActive(false);
  sleeper.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:create", "s:enable", "s:disable", "s:enable"}));
}

TEST_F(LifeCycleTest, AddedToActiveObjectComesToLifeAtOnceAndStartsNextFrame) {
  engine.loadSceneNow(1);
  engine.step(0.02);
  journal.clear();
  engine.find("C")->addComponent<Recorder>("n");
  EXPECT_EQ(journal, (std::vector<std::string>{"n:create", "n:enable"}));
  journal.clear();
  engine.step(0.02);
  // Physics precedes the starts within a frame: c, already running, gets its step first, while n
  // has not started and is passed over.
  EXPECT_EQ(journal[0], "c:physics");
  EXPECT_EQ(journal[1], "n:start");
}

TEST_F(LifeCycleTest, DeferredDestroyRunsAtEndOfFrameAndHandlesReadEmpty) {
  engine.loadSceneNow(0);
  engine.step(0.02);
  SceneObject* a = engine.find("A");
  engine::Handle<SceneObject> parent(a);
  engine::Handle<SceneObject> child(engine.find("B"));
  engine::Handle<Recorder> recorder(a->getComponent<Recorder>());
  engine.destroy(*a);
  // The destruction is only queued, so the object remains usable through the handle until the
  // frame ends.
  EXPECT_TRUE(parent);
  journal.clear();
  engine.step(0.02);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(recorder);
  // Destroying A reaches its child too, and b comes last because the parent's component is
  // destroyed first.
  EXPECT_EQ(journal.back(), "b:destroy");
  EXPECT_TRUE(engine.allObjects().empty());
}

TEST_F(LifeCycleTest, KeptObjectSurvivesLoadsWithComponentsAndState) {
  engine.loadSceneNow(0);
  SceneObject& keeper = engine.createObject("Keeper");
  keeper.addComponent<Recorder>("k");
  // Must be marked before the first load below, which would otherwise destroy it with the rest of
  // scene 0.
  keeper.keepAcrossLoads();
  keeper.transform().setPosition({1, 2, 3});
  engine::Handle<SceneObject> kept(&keeper);
  engine.step(0.02);
  // Each load is carried out at the end of the following step, so the keeper goes through two
  // scene changes, 0 to 1 and back to 0.
  engine.loadScene(1);
  engine.step(0.02);
  engine.loadScene(0);
  engine.step(0.02);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "k:destroy"), 0);
  // The journal was not cleared along the way, so a single entry over all three frames proves that
  // the loads did not start the component again.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "k:start"), 1);
  EXPECT_EQ(engine.find("Keeper"), &keeper);
  // A kept object is still found by name but is not listed among the roots of the scene.
  const auto roots = engine.rootObjects();
  EXPECT_EQ(std::find(roots.begin(), roots.end(), &keeper), roots.end());
}

}  // namespace

namespace {

// The engine finds a destroyed object's or component's entry in its lists
// without a search; after the lists close their gaps the entries must still
// be the right ones, frame after frame, or a later destruction would empty
// another object's entry.
TEST(Destruction, ObjectsAndComponentsDestroyedInAnyOrderAcrossFramesLeaveTheRestListed) {
  // This test has no fixture to empty the shared journal for it.
  journal.clear();
  Engine engine;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 12; ++i) {
    SceneObject& object = engine.createObject("O" + std::to_string(i));
    object.addComponent<Recorder>("r" + std::to_string(i));
    // Index i belongs to the object named "O" plus i throughout, as this vector is never
    // shortened. Entries of destroyed objects dangle and must not be used again.
    objects.push_back(&object);
  }
  const auto survivors = [&engine] {
    std::vector<std::string> names;
    for (const SceneObject* object : engine.allObjects()) names.push_back(object->name());
    return names;
  };
  const auto recorders = [&engine] { return engine.findAll<Recorder>().size(); };
  engine.step(0.01);
  // The later object is queued before the earlier one, and a component is then removed
  // immediately, so gaps arise in mixed order and by both routes.
  engine.destroy(*objects[9]);
  engine.destroy(*objects[2]);
  engine.destroyImmediate(*objects[5]->getComponent<Recorder>());
  engine.step(0.01);
  EXPECT_EQ(survivors(), (std::vector<std::string>{"O0", "O1", "O3", "O4", "O5", "O6", "O7", "O8", "O10", "O11"}));
  // Of 12 recorders, two went with O9 and O2 and one was removed from O5, which leaves 9. O5
  // itself stays listed without its recorder.
  EXPECT_EQ(recorders(), 9u);
  // Entries moved when the gaps closed: these are found at their new places.
  engine.destroyImmediate(*objects[11]);
  engine.destroy(*objects[3]->getComponent<Recorder>());
  engine.destroy(*objects[0]);
  SceneObject& late = engine.createObject("Late");
  late.addComponent<Recorder>("late");
  engine.step(0.01);
  EXPECT_EQ(survivors(), (std::vector<std::string>{"O1", "O3", "O4", "O5", "O6", "O7", "O8", "O10", "Late"}));
  // From 9, three leave with O11, O3's component and O0, and Late adds one: 9 - 3 + 1 = 7.
  EXPECT_EQ(recorders(), 7u);
  engine.destroyImmediate(late);
  engine.destroyImmediate(*objects[7]);
  engine.step(0.01);
  EXPECT_EQ(survivors(), (std::vector<std::string>{"O1", "O3", "O4", "O5", "O6", "O8", "O10"}));
  EXPECT_EQ(recorders(), 5u);
  // Four steps were run, and O6 was never touched: one update for each shows it was neither
  // skipped nor called twice while the lists shifted.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r6:update"), 4);
}

// Finds walk a list per type that the engine keeps from the first find of
// that type on: components attached later, destroyed ones and objects that
// change their active state must read as a search of every component would.
class Base : public engine::Component {};
// Counts as a `Base` in finds too, so one component has to appear in the lists of both types.
class Derived : public Base {};

TEST(Finds, ComponentsOfATypeInCreationOrderOnActiveObjectsAsTheyComeAndGo) {
  Engine engine;
  Base& a = engine.createObject("A").addComponent<Base>();
  Derived& b = engine.createObject("B").addComponent<Derived>();
  SceneObject& sleeper = engine.createObject("C");
  sleeper.setActive(false);
  Base& c = sleeper.addComponent<Base>();
  EXPECT_EQ(engine.findFirst<Base>(), &a);
  // c is left out because its object is inactive, though it is attached already.
  EXPECT_EQ(engine.findAll<Base>(), (std::vector<Base*>{&a, &b}));
  EXPECT_EQ(engine.findFirst<Derived>(), &b);
  EXPECT_EQ(engine.findFirst<Base>([&](const Base& each) { return &each != &a; }), &b);

  // After the lists exist: a new one joins them, a destroyed one leaves at once.
  Derived& d = engine.createObject("D").addComponent<Derived>();
  EXPECT_EQ(engine.findAll<Derived>(), (std::vector<Derived*>{&b, &d}));
  engine.destroyImmediate(a);
  // No step has run since a was destroyed, so the find must pass over it before the end-of-frame
  // tidying.
  EXPECT_EQ(engine.findFirst<Base>(), &b);
  engine.step(0.01);
  sleeper.setActive(true);
  // c takes its place by creation, between b and d, and not at the end where its late activation
  // might suggest.
  EXPECT_EQ(engine.findAll<Base>(), (std::vector<Base*>{&b, &c, &d}));
  engine.destroy(b.sceneObject());
  engine.step(0.01);
  EXPECT_EQ(engine.findAll<Base>(), (std::vector<Base*>{&c, &d}));
  EXPECT_EQ(engine.findFirst<Derived>(), &d);
  // A predicate that rejects every candidate gives null, as if there were none.
  EXPECT_EQ(engine.findFirst<Derived>([](const Derived&) { return false; }), nullptr);
}

TEST(Clock, GameTimeScalesUnscaledTimeAndTheWallClockDoNot) {
  Engine engine;
  const auto noon = engine::WallClockTime(std::chrono::hours(24 * 365 * 56 + 12));
  // The starting moment does not matter to the result: only the distance from it is checked.
  engine.clock().setWallClock(noon);
  engine.step(0.5);
  // Set between the frames, so it applies to the second alone. Game time is 0.5 + 1.0 * 0.5 = 1.0,
  // unscaled time is 0.5 + 1.0 = 1.5, and the wall clock moves on by the same 1.5 s.
  engine.clock().setTimeScale(0.5);
  engine.step(1.0);
  EXPECT_DOUBLE_EQ(engine.clock().time(), 1.0);
  EXPECT_DOUBLE_EQ(engine.clock().deltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(engine.clock().unscaledTime(), 1.5);
  EXPECT_EQ(engine.clock().frameCount(), 2);
  EXPECT_EQ(engine.clock().wallClock() - noon, std::chrono::milliseconds(1500));
}

}  // namespace
