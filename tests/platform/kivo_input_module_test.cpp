// The UI navigation module driven through real frames: the console controller
// fed through the native input library moves, submits and cancels; the
// engine mouse presses and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "platform/input/kivo_input.h"
#include "platform/input/kivo_input_module.h"

namespace {

using engine::SceneObject;
using tv::kivo::sdk::KivoInputModule;

constexpr int P = 96, W = 97, DPAD_DOWN = 20, DPAD_RIGHT = 22, AXIS_LS_X = 0, AXIS_LS_Y = 1;
constexpr double Frame = 1.0 / 64.0;  // exact in binary

std::vector<std::string> journal;

// Notes cancels, moves without a direction and click counts of its button.
class Watcher : public engine::Component,
                public engine::CancelHandler,
                public engine::MoveHandler,
                public engine::PointerClickHandler {
 public:
  void onCancel(engine::BaseEventData&) override { journal.push_back("cancel " + sceneObject().name()); }
  void onMove(engine::AxisEventData& data) override {
    if (data.moveDir == engine::MoveDirection::None) ++movesWithoutDirection;
  }
  void onPointerClick(engine::PointerEventData& data) override { clickCounts.push_back(data.clickCount); }
  int movesWithoutDirection = 0;
  std::vector<int> clickCounts;
};

class KivoInputModuleTest : public ::testing::Test {
 protected:
  KivoInputModuleTest() {
    journal.clear();
    engine.addFrameStartHook([] {
      KivoSDK::KivoInput::UpdateInputFrame();
      KivoSDK::KivoInput::ClearButtonStates();
    });
    for (int device = 0; device < 4; ++device) kivo_ndk_attach_device(device);
    // Three buttons in a column; the first is selected when the module starts.
    for (const char* name : {"A", "B", "C"}) {
      SceneObject& object = engine.createObject(name);
      auto& button = object.addComponent<engine::Button>();
      button.rect = {{0.5f, 0.5f}, {0.0f, 200.0f - 100.0f * static_cast<float>(name[0] - 'A')}, {200, 50}};
      button.onClick.push_back([name] { journal.push_back(std::string("click ") + name); });
      object.addComponent<Watcher>();
    }
    SceneObject& object = engine.createObject("EventSystem");
    system = &object.addComponent<engine::EventSystem>();
    system->firstSelectedObject = engine.find("A");
    module = &object.addComponent<KivoInputModule>();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(Frame);
  }
  void tap(int device, int button) {
    kivo_ndk_key_down(device, button);
    step();
    kivo_ndk_key_up(device, button);
    step();
  }
  std::string selected() const {
    SceneObject* object = system->currentSelectedObject();
    return object != nullptr ? object->name() : "";
  }
  Watcher& watcher(const char* name) { return *engine.find(name)->getComponent<Watcher>(); }

  engine::Engine engine;
  engine::EventSystem* system = nullptr;
  KivoInputModule* module = nullptr;
};

TEST_F(KivoInputModuleTest, TheDpadMovesOncePerPressAndPAndWSubmitThenCancel) {
  step();
  ASSERT_EQ(system->currentInputModule(), module);
  EXPECT_EQ(selected(), "A");

  kivo_ndk_key_down(0, DPAD_DOWN);
  step(10);  // held: no repeat
  EXPECT_EQ(selected(), "B");
  kivo_ndk_key_up(0, DPAD_DOWN);
  tap(0, DPAD_DOWN);
  EXPECT_EQ(selected(), "C");
  tap(0, DPAD_DOWN);  // nothing below
  EXPECT_EQ(selected(), "C");
  tap(0, DPAD_RIGHT);
  EXPECT_EQ(selected(), "C");

  kivo_ndk_key_down(0, P);
  kivo_ndk_key_down(0, W);
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"click C", "cancel C"}));
}

TEST_F(KivoInputModuleTest, AStickPushedFullyMovesEveryFrameAndAHalfPushHasNoDirection) {
  step();
  kivo_ndk_set_axis(0, AXIS_LS_Y, 1.0f);  // down
  step();
  EXPECT_EQ(selected(), "B");
  step();
  EXPECT_EQ(selected(), "C");

  kivo_ndk_set_axis(0, AXIS_LS_Y, -0.4f);  // up, inside the move dead zone
  step(20);
  EXPECT_EQ(selected(), "C");
  EXPECT_EQ(watcher("C").movesWithoutDirection, 20);  // allowed every frame, but no direction
}

TEST_F(KivoInputModuleTest, BelowTheStickThresholdMovesRepeatAtTheActionRate) {
  kivo_ndk_set_axis(0, AXIS_LS_X, 0.2f);
  step(64);  // one second: the first frame moves at once, then every 7 frames (0.109 s)
  EXPECT_EQ(watcher("A").movesWithoutDirection, 10);

  module->setInputActionsPerSecond(5.0f);
  watcher("A").movesWithoutDirection = 0;
  step(64);  // frame 71 (the old pace), then every 13 frames (0.203 s): 71 … 123
  EXPECT_EQ(watcher("A").movesWithoutDirection, 5);
  EXPECT_EQ(selected(), "A");
}

TEST_F(KivoInputModuleTest, OnlyTheChosenPlayersControllerDrivesTheUi) {
  module->m_PlayerNum = 1;
  step();
  tap(0, DPAD_DOWN);
  kivo_ndk_set_axis(0, AXIS_LS_Y, 1.0f);
  tap(0, P);
  EXPECT_EQ(selected(), "A");
  EXPECT_TRUE(journal.empty());
  kivo_ndk_set_axis(0, AXIS_LS_Y, 0.0f);
  tap(1, DPAD_DOWN);
  tap(1, P);
  EXPECT_EQ(selected(), "B");
  EXPECT_EQ(journal, (std::vector<std::string>{"click B"}));
}

TEST_F(KivoInputModuleTest, ASecondModuleTakingOverContinuesFromTheLastSelection) {
  auto& second = system->sceneObject().addComponent<KivoInputModule>();
  second.m_PlayerNum = 1;
  step();
  tap(0, DPAD_DOWN);
  ASSERT_EQ(selected(), "B");
  tap(1, DPAD_DOWN);  // player 1's module takes over: deselect, restore, then move
  EXPECT_EQ(system->currentInputModule(), &second);
  EXPECT_EQ(selected(), "C");
  EXPECT_EQ(system->lastSelectedObject(), engine.find("B"));
}

TEST_F(KivoInputModuleTest, WithoutAMouseTheModuleIsUsedOnlyWhenAllowed) {
  engine.input().setMousePresent(false);
  step();
  tap(0, DPAD_DOWN);
  EXPECT_EQ(system->currentInputModule(), nullptr);
  EXPECT_EQ(selected(), "");

  module->setAllowActivationOnMobileDevice(true);
  tap(0, DPAD_DOWN);
  EXPECT_EQ(system->currentInputModule(), module);
  EXPECT_EQ(selected(), "B");
}

TEST_F(KivoInputModuleTest, AMouseClickSelectsAndPressesAndQuickSecondClicksCount) {
  step();
  const glm::vec2 onB(640.0f, 360.0f + 100.0f);
  auto click = [&] {
    engine.input().setKey(engine::KeyCode::Mouse0, true);
    step();
    engine.input().setKey(engine::KeyCode::Mouse0, false);
    step();
  };
  engine.input().setMousePosition(onB);
  step();
  EXPECT_EQ(engine.find("B")->getComponent<engine::Button>()->currentSelectionState(),
            engine::SelectionState::Highlighted);
  click();
  EXPECT_EQ(selected(), "B");
  click();  // 2 frames after the first press
  step(32);
  click();  // half a second later
  EXPECT_EQ(watcher("B").clickCounts, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "click B"), 3);

  // Released off the button: no click; pressing on nothing clears the selection.
  engine.input().setKey(engine::KeyCode::Mouse0, true);
  step();
  engine.input().setMousePosition({10.0f, 10.0f});
  engine.input().setKey(engine::KeyCode::Mouse0, false);
  step();
  EXPECT_EQ(watcher("B").clickCounts.size(), 3u);
  click();
  EXPECT_EQ(selected(), "");
}

}  // namespace
