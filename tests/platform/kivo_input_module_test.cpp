// The UI navigation module driven through real frames: the console controller
// fed through the native input library moves, submits and cancels; the
// engine mouse presses, clicks, drags, drops, hovers and scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "platform/input/kivo_input.h"
#include "platform/input/kivo_input_module.h"
#include "tests/engine/recording_state_writer.h"

namespace {

using engine::SceneObject;
using tv::kivo::sdk::KivoInputModule;

constexpr int P = 96, W = 97, DPAD_UP = 19, DPAD_DOWN = 20, DPAD_LEFT = 21, DPAD_RIGHT = 22, AXIS_LS_X = 0,
              AXIS_LS_Y = 1;
constexpr double Frame = 1.0 / 64.0;  // exact in binary

std::vector<std::string> journal;

// Notes cancels, moves (the last vector, those without a direction), click
// counts of its button and the selection's updates, which it uses while told to.
class Watcher : public engine::Component,
                public engine::CancelHandler,
                public engine::MoveHandler,
                public engine::PointerClickHandler,
                public engine::UpdateSelectedHandler {
 public:
  void onCancel(engine::BaseEventData&) override { journal.push_back("cancel " + sceneObject().name()); }
  void onMove(engine::AxisEventData& data) override {
    lastMove = data.moveVector;
    if (data.moveDir == engine::MoveDirection::None) ++movesWithoutDirection;
  }
  void onUpdateSelected(engine::BaseEventData& data) override {
    ++updates;
    if (holdsTheSelection) data.use();
  }
  void onPointerClick(engine::PointerEventData& data) override { clickCounts.push_back(data.clickCount); }
  int movesWithoutDirection = 0;
  glm::vec2 lastMove{0.0f};
  std::vector<int> clickCounts;
  int updates = 0;
  bool holdsTheSelection = false;
};

// Pointer events noted in the journal as "kind object", with the button when
// it is not the left one.
void note(const char* kind, const engine::Component& at, const engine::PointerEventData& data) {
  std::string line = std::string(kind) + " " + at.sceneObject().name();
  if (data.button == engine::PointerButton::Right) line += " right";
  if (data.button == engine::PointerButton::Middle) line += " middle";
  journal.push_back(line);
}

class Hover : public engine::Component, public engine::PointerEnterHandler, public engine::PointerExitHandler {
 public:
  void onPointerEnter(engine::PointerEventData& data) override { note("enter", *this, data); }
  void onPointerExit(engine::PointerEventData& data) override { note("exit", *this, data); }
};

class Draggable : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::PointerClickHandler,
                  public engine::InitializePotentialDragHandler,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
 public:
  void onPointerDown(engine::PointerEventData& data) override { note("down", *this, data); }
  void onPointerUp(engine::PointerEventData& data) override { note("up", *this, data); }
  void onPointerClick(engine::PointerEventData& data) override { note("click", *this, data); }
  void onInitializePotentialDrag(engine::PointerEventData& data) override { note("may-drag", *this, data); }
  void onBeginDrag(engine::PointerEventData& data) override { note("begin-drag", *this, data); }
  void onDrag(engine::PointerEventData& data) override { note("drag", *this, data); }
  void onEndDrag(engine::PointerEventData& data) override { note("end-drag", *this, data); }
};

// Takes what is dropped on it and scrolls.
class Tray : public engine::Component, public engine::DropHandler, public engine::ScrollHandler {
 public:
  void onDrop(engine::PointerEventData& data) override { note("drop", *this, data); }
  void onScroll(engine::PointerEventData& data) override {
    note("scroll", *this, data);
    scrolled += data.scrollDelta;
  }
  glm::vec2 scrolled{0.0f};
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

TEST_F(KivoInputModuleTest, TheDpadMovesOnceAStepPerPressAndPAndWSubmitThenCancel) {
  step();
  ASSERT_EQ(system->currentInputModule(), module);
  EXPECT_EQ(selected(), "A");

  kivo_ndk_key_down(0, DPAD_DOWN);
  step(10);  // held: no repeat
  EXPECT_EQ(selected(), "B");
  EXPECT_EQ(watcher("A").lastMove, glm::vec2(0.0f, -1.0f));
  kivo_ndk_key_up(0, DPAD_DOWN);
  tap(0, DPAD_DOWN);
  EXPECT_EQ(selected(), "C");
  tap(0, DPAD_DOWN);  // nothing below
  EXPECT_EQ(selected(), "C");
  tap(0, DPAD_RIGHT);
  EXPECT_EQ(selected(), "C");
  EXPECT_EQ(watcher("C").lastMove, glm::vec2(1.0f, 0.0f));
  tap(0, DPAD_LEFT);
  EXPECT_EQ(watcher("C").lastMove, glm::vec2(-1.0f, 0.0f));
  tap(0, DPAD_UP);
  EXPECT_EQ(watcher("C").lastMove, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(selected(), "B");

  kivo_ndk_key_down(0, P);
  kivo_ndk_key_down(0, W);
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"click B", "cancel B"}));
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

TEST_F(KivoInputModuleTest, AStickAtTheThresholdMovesRepeatAtTheActionRate) {
  kivo_ndk_set_axis(0, AXIS_LS_X, 0.25f);
  step(64);  // one second: the first frame moves at once, then every 7 frames (0.109 s)
  EXPECT_EQ(watcher("A").movesWithoutDirection, 10);

  module->setInputActionsPerSecond(5.0f);
  watcher("A").movesWithoutDirection = 0;
  step(64);  // frame 71 (the old pace), then every 13 frames (0.203 s): 71 … 123
  EXPECT_EQ(watcher("A").movesWithoutDirection, 5);

  // A quarter second is 16 frames exactly; a move waits until the time is past it.
  kivo_ndk_set_axis(0, AXIS_LS_X, 0.0f);
  kivo_ndk_set_axis(0, AXIS_LS_Y, 0.25f);
  module->setInputActionsPerSecond(4.0f);
  watcher("A").movesWithoutDirection = 0;
  step(72);  // frame 136 (the old pace), then every 17 frames: 136 … 187
  EXPECT_EQ(watcher("A").movesWithoutDirection, 4);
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

TEST_F(KivoInputModuleTest, TheSelectionIsUpdatedEveryFrameAndAnUpdateItUsesHoldsNavigationBack) {
  step();
  step(3);
  EXPECT_EQ(watcher("A").updates, 4);
  watcher("A").holdsTheSelection = true;
  tap(0, DPAD_DOWN);
  tap(0, P);
  EXPECT_EQ(selected(), "A");
  EXPECT_TRUE(journal.empty());
  watcher("A").holdsTheSelection = false;
  tap(0, DPAD_DOWN);
  EXPECT_EQ(selected(), "B");
  const int updatesOfA = watcher("A").updates;
  step(2);
  EXPECT_EQ(watcher("A").updates, updatesOfA);
  EXPECT_EQ(watcher("B").updates, 3);  // the frame it was selected in, then two
}

TEST_F(KivoInputModuleTest, AOnePixelMouseMoveOrALeftPressBringsTheMouseModuleBack) {
  auto& second = system->sceneObject().addComponent<KivoInputModule>();
  second.m_PlayerNum = 1;
  step();
  struct Case {
    const char* what;
    std::function<void()> act;
    bool takesOver;
  };
  engine::EngineInput& input = engine.input();
  const Case cases[] = {
      {"a one-pixel move", [&] { input.setMousePosition(input.mousePosition() + glm::vec2(1.0f, 0.0f)); }, true},
      {"a left press", [&] { input.setKey(engine::KeyCode::Mouse0, true); }, true},
      {"a right press", [&] { input.setKey(engine::KeyCode::Mouse0 + 1, true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(1, DPAD_DOWN);
    ASSERT_EQ(system->currentInputModule(), &second);
    c.act();
    step();
    EXPECT_EQ(system->currentInputModule(), c.takesOver ? module : &second);
    for (int button = 0; button < 2; ++button) input.setKey(engine::KeyCode::Mouse0 + button, false);
    step();
  }
}

// The mouse of a headless run lies at the origin until something moves it; a
// module added then must not take its first frame for a move.
TEST_F(KivoInputModuleTest, AModuleAddedLaterSeesNoMouseMoveWhileTheMouseIsUntouched) {
  step();
  tap(0, DPAD_DOWN);
  ASSERT_EQ(system->currentInputModule(), module);
  auto& second = system->sceneObject().addComponent<KivoInputModule>();
  second.m_PlayerNum = 1;
  step(2);
  EXPECT_EQ(system->currentInputModule(), module);
  EXPECT_EQ(selected(), "B");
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

TEST_F(KivoInputModuleTest, ASecondClickExactlyThreeTenthsOfASecondLaterCountsAsAFirstClick) {
  engine.input().setMousePosition({640.0f, 360.0f + 100.0f});
  // Frames of 0.15 s put the two presses at 0.3 s and 0.6 s, exactly 0.3 s apart.
  constexpr double Frame = 0.15;
  engine.step(Frame);
  std::vector<double> pressedAt;
  for (int i = 0; i < 2; ++i) {
    engine.input().setKey(engine::KeyCode::Mouse0, true);
    engine.step(Frame);
    pressedAt.push_back(engine.clock().unscaledTime());
    engine.input().setKey(engine::KeyCode::Mouse0, false);
    engine.step(Frame);
  }
  ASSERT_EQ(pressedAt[1] - pressedAt[0], 0.3);
  EXPECT_EQ(watcher("B").clickCounts, (std::vector<int>{1, 1}));
}

// A panel on the left holding a draggable card above a slot; the panel, a tray,
// takes drops and scrolls, and all three note the pointer entering and leaving.
class KivoInputModuleMouseTest : public KivoInputModuleTest {
 protected:
  KivoInputModuleMouseTest() {
    SceneObject& panel = placed("Panel", {-400.0f, -100.0f}, {300.0f, 500.0f});
    panel.addComponent<Tray>();
    placed("Card", {-400.0f, 100.0f}, {200.0f, 50.0f}).addComponent<Draggable>();
    placed("Slot", {-400.0f, -200.0f}, {200.0f, 50.0f});
    for (const char* child : {"Card", "Slot"}) engine.find(child)->transform().setParent(&panel.transform());
    step();
    journal.clear();
  }
  SceneObject& placed(const char* name, glm::vec2 offset, glm::vec2 size) {
    SceneObject& object = engine.createObject(name);
    object.addComponent<engine::UiImage>().rect = {{0.5f, 0.5f}, offset, size};
    object.addComponent<Hover>();
    return object;
  }
  // One frame with the mouse at `to` and the left button's change, if any.
  void frame(glm::vec2 to, int press = -1) {
    engine.input().setMousePosition(to);
    if (press >= 0) engine.input().setKey(engine::KeyCode::Mouse0, press == 1);
    step();
  }
  std::vector<std::string> taken() { return std::exchange(journal, {}); }

  const glm::vec2 onCard{240.0f, 460.0f}, onSlot{240.0f, 160.0f};
  static constexpr int Down = 1, Up = 0;
};

using Journal = std::vector<std::string>;

TEST_F(KivoInputModuleMouseTest, APressReleasedInPlaceClicksAndAMoveFarEnoughDragsToADrop) {
  frame(onCard);
  EXPECT_EQ(taken(), (Journal{"enter Card", "enter Panel"}));
  frame(onCard, Down);
  frame(onCard, Up);
  EXPECT_EQ(taken(), (Journal{"down Card", "may-drag Card", "up Card", "click Card"}));

  frame(onCard, Down);
  frame(onCard + glm::vec2(6.0f, 7.0f));  // 9.2 pixels: not yet a drag
  EXPECT_EQ(taken(), (Journal{"down Card", "may-drag Card"}));
  frame(onCard + glm::vec2(6.0f, 8.0f));  // 10 pixels
  frame(onSlot);
  EXPECT_EQ(taken(), (Journal{"begin-drag Card", "drag Card", "exit Card", "enter Slot", "drag Card"}));
  frame(onSlot, Up);  // released over the slot: dropped on the panel holding it, no click
  EXPECT_EQ(taken(), (Journal{"up Card", "drop Panel", "end-drag Card"}));
  frame(onSlot);  // the mouse still: nothing happens
  frame(onSlot + glm::vec2(20.0f, 0.0f));  // moved with no button held: no drag
  EXPECT_EQ(taken(), Journal{});
}

TEST_F(KivoInputModuleMouseTest, ADragBroughtBackOverItsCardClicksAndEndsTheDrag) {
  frame(onCard);
  frame(onCard, Down);
  frame(onSlot);
  frame(onCard);
  taken();
  frame(onCard, Up);
  EXPECT_EQ(taken(), (Journal{"up Card", "click Card", "end-drag Card"}));
}

TEST_F(KivoInputModuleMouseTest, AReleaseMovedOntoAnotherObjectDropsThereAndEntersItAfresh) {
  frame(onCard);
  frame(onCard, Down);
  taken();
  frame(onSlot, Up);  // moved and released within one frame: no drag began
  EXPECT_EQ(taken(),
            (Journal{"up Card", "drop Panel", "exit Card", "exit Panel", "enter Slot", "enter Panel"}));
}

TEST_F(KivoInputModuleMouseTest, TheRightAndMiddleButtonsPressDragAndClickOnTheirOwn) {
  frame(onCard);
  taken();
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    const std::string which = button == 1 ? " right" : " middle";
    engine.input().setKey(engine::KeyCode::Mouse0 + button, true);
    step();
    frame(onCard + glm::vec2(20.0f, 0.0f));  // still over the card
    engine.input().setKey(engine::KeyCode::Mouse0 + button, false);
    step();
    EXPECT_EQ(taken(), (Journal{"down Card" + which, "may-drag Card" + which, "begin-drag Card" + which,
                                "drag Card" + which, "up Card" + which, "click Card" + which,
                                "end-drag Card" + which}));
    frame(onCard);
  }
}

// Entering and leaving follow the pointer alone: a right or middle release
// on the way enters nothing again, and later exits nothing twice.
TEST_F(KivoInputModuleMouseTest, ARightOrMiddleReleaseMovedOntoAnotherObjectEntersItOnlyOnce) {
  const glm::vec2 offEverything{1100.0f, 100.0f};
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    const std::string which = button == 1 ? " right" : " middle";
    frame(onCard);
    engine.input().setKey(engine::KeyCode::Mouse0 + button, true);
    step();
    taken();
    engine.input().setKey(engine::KeyCode::Mouse0 + button, false);
    frame(onSlot);  // moved and released within one frame
    EXPECT_EQ(taken(), (Journal{"exit Card", "enter Slot", "up Card" + which, "drop Panel" + which}));

    engine.input().setKey(engine::KeyCode::Mouse0 + button, true);
    step();
    engine.input().setKey(engine::KeyCode::Mouse0 + button, false);
    frame(offEverything);
    EXPECT_EQ(taken(), (Journal{"exit Panel", "exit Slot"}));
  }
}

TEST_F(KivoInputModuleMouseTest, AScrollGoesToTheScrollerHoldingTheObjectUnderTheStillPointer) {
  frame(onSlot);
  taken();
  engine.input().addMouseScroll({0.0f, -3.0f});
  step();
  engine.input().addMouseScroll({1.0f, 0.0f});
  step();
  step();
  EXPECT_EQ(taken(), (Journal{"scroll Panel", "scroll Panel"}));
  EXPECT_EQ(engine.find("Panel")->getComponent<Tray>()->scrolled, glm::vec2(1.0f, -3.0f));
}

TEST_F(KivoInputModuleTest, TurningTheModuleOffClearsTheSelectionAndThePointersHover) {
  step();
  tap(0, DPAD_DOWN);
  engine.input().setMousePosition({640.0f, 360.0f});  // over C
  step();
  ASSERT_EQ(selected(), "B");
  auto state = [&](const char* name) { return engine.find(name)->getComponent<engine::Button>()->currentSelectionState(); };
  ASSERT_EQ(state("C"), engine::SelectionState::Highlighted);

  module->setEnabled(false);
  step();
  EXPECT_EQ(system->currentInputModule(), nullptr);
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(state("B"), engine::SelectionState::Normal);
  EXPECT_EQ(state("C"), engine::SelectionState::Normal);
}

TEST_F(KivoInputModuleTest, SettingsEditedLiveTakeEffectAndTheRepeatTimeIsShownReadOnly) {
  step();
  ASSERT_TRUE(engine::editSetting(*module, "m_PlayerNum", 2));
  ASSERT_TRUE(engine::editSetting(*module, "m_InputActionsPerSecond", 4.0));
  tap(0, DPAD_DOWN);
  EXPECT_EQ(selected(), "A");
  kivo_ndk_key_down(2, DPAD_DOWN);
  step();
  EXPECT_EQ(selected(), "B");
  const double movedAt = engine.clock().unscaledTime();  // the next move is due a quarter second later

  engine_test::RecordingStateWriter writer;
  module->publishState(writer);
  EXPECT_EQ(writer.fields.at("enabled").value, "true");
  EXPECT_EQ(writer.fields.at("m_PlayerNum").value, "2");
  EXPECT_EQ(writer.fields.at("m_InputActionsPerSecond").value, std::to_string(4.0));
  EXPECT_EQ(writer.fields.at("m_NextAction").value, std::to_string(movedAt + 0.25));
  EXPECT_EQ(writer.fields.at("m_NextAction").access, engine::FieldAccess::ReadOnly);
  EXPECT_FALSE(engine::editSetting(*module, "m_NextAction", 0.0));

  EXPECT_EQ(writer.fields.at("m_AllowActivationOnMobileDevice").value, "false");
  ASSERT_TRUE(engine::editSetting(*module, "m_AllowActivationOnMobileDevice", true));
  engine.input().setMousePresent(false);
  kivo_ndk_key_up(2, DPAD_DOWN);
  tap(2, DPAD_DOWN);
  EXPECT_EQ(system->currentInputModule(), module);
  EXPECT_EQ(selected(), "C");
}

}  // namespace
