// The repeating steps (physics, update, late update, GUI) reach exactly the
// components whose classes replace them, in creation order, while components
// come and go during a pass; a step that throws is logged and the pass goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

std::vector<std::string> journal;

// Replaces only the update step.
class Updater : public engine::Component {
 public:
  explicit Updater(std::string label) : label_(std::move(label)) {}
  std::function<void()> duringUpdate;

 protected:
  void onUpdate() override {
    journal.push_back(label_ + ":update");
    if (duringUpdate) duringUpdate();
  }

 private:
  std::string label_;
};

// Replaces the late step and the GUI step only.
class LateAndGui : public engine::Component {
 public:
  explicit LateAndGui(std::string label) : label_(std::move(label)) {}

 protected:
  void onLateUpdate() override { journal.push_back(label_ + ":late"); }
  // Noted once a frame: in the repaint, the last of the frame's GUI passes.
  void onGui() override {
    if (engine::Gui::current().event().type == engine::GuiEventType::Repaint) journal.push_back(label_ + ":gui");
  }

 private:
  std::string label_;
};

// Replaces no repeating step at all.
class Quiet : public engine::Component {
 protected:
  void onStart() override { journal.push_back("quiet:start"); }
};

class Thrower : public engine::Component {
 protected:
  void onUpdate() override { throw std::runtime_error("boom"); }
};

std::vector<std::string> oneFrame(engine::Engine& engine) {
  journal.clear();
  engine.step(0.01);  // no physics step in a frame this short
  return journal;
}

using Journal = std::vector<std::string>;

TEST(PhaseDispatch, StepsReachTheComponentsThatReplaceThemInCreationOrderAsComponentsComeAndGo) {
  engine::Engine engine;
  engine::SceneObject& object = engine.createObject("Object");
  Updater& a = object.addComponent<Updater>("a");
  object.addComponent<Quiet>();
  object.addComponent<LateAndGui>("b");
  Updater& c = object.addComponent<Updater>("c");
  EXPECT_EQ(oneFrame(engine), (Journal{"quiet:start", "a:update", "c:update", "b:late", "b:gui"}));
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "c:update", "b:late", "b:gui"}));

  // Added during a pass: waits for the next frame, then starts and updates after the others.
  a.duringUpdate = [&] {
    object.addComponent<Updater>("d");
    a.duringUpdate = nullptr;
  };
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "c:update", "b:late", "b:gui"}));
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "c:update", "d:update", "b:late", "b:gui"}));

  // Destroyed at once during a pass, before its turn: it is not called again.
  a.duringUpdate = [&] {
    engine.destroyImmediate(c);
    a.duringUpdate = nullptr;
  };
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "d:update", "b:late", "b:gui"}));
  // Disabled: skipped; enabled again: back in its place.
  a.setEnabled(false);
  EXPECT_EQ(oneFrame(engine), (Journal{"d:update", "b:late", "b:gui"}));
  a.setEnabled(true);
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "d:update", "b:late", "b:gui"}));
}

TEST(PhaseDispatch, AThrowingStepIsLoggedAndTheRestOfThePassStillRuns) {
  const auto log = engine::Log::capture();
  engine::Engine engine;
  engine::SceneObject& first = engine.createObject("First");
  first.addComponent<Updater>("a");
  engine.createObject("Second").addComponent<Thrower>();
  engine.createObject("Third").addComponent<Updater>("c");
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "c:update"}));
  EXPECT_EQ(oneFrame(engine), (Journal{"a:update", "c:update"}));
  EXPECT_EQ(log->texts(engine::LogLevel::Error),
            (Journal{"Thrower on 'Second' failed: boom", "Thrower on 'Second' failed: boom"}));
}

// Long enough that most of the pass runs far from its end, where the walk
// asks for entries ahead without checks: throws there, at the change and at
// both ends each skip only their own visit.
TEST(PhaseDispatch, ThrowsAllAlongALongPassSkipOnlyTheirOwnVisits) {
  const auto log = engine::Log::capture();
  engine::Engine engine;
  constexpr int Objects = 300;
  Journal updates;
  Journal failures;
  for (int i = 0; i < Objects; ++i) {
    const std::string name = "O" + std::to_string(i);
    engine::SceneObject& object = engine.createObject(name);
    if (i == 0 || i == Objects - 1 || i % 7 == 3) {
      object.addComponent<Thrower>();
      failures.push_back("Thrower on '" + name + "' failed: boom");
    } else {
      object.addComponent<Updater>(name);
      updates.push_back(name + ":update");
    }
  }
  EXPECT_EQ(oneFrame(engine), updates);
  EXPECT_EQ(oneFrame(engine), updates);
  Journal twice = failures;
  twice.insert(twice.end(), failures.begin(), failures.end());
  EXPECT_EQ(log->texts(engine::LogLevel::Error), twice);
}

}  // namespace
