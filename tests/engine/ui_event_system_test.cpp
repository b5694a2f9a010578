// The UI event system driven through real frames: module choice, selection,
// navigation between buttons, raycasts, pointer enter/exit and dragging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/ui_events.h"
#include "engine/ui_pointer_input_module.h"

namespace {

using engine::AxisEventData;
using engine::Button;
using engine::Engine;
using engine::EventSystem;
namespace KeyCode = engine::KeyCode;
using engine::MoveDirection;
using engine::Navigation;
using engine::PointerButton;
using engine::PointerEventData;
using engine::SceneObject;
using engine::SelectionState;

constexpr double Frame = 1.0 / 60.0;

// The module, the watchers and the buttons' click callbacks all append here, so one list shows the
// order of events across objects. It lives outside the fixture and outlasts each test, which is
// why SetUp empties it.
std::vector<std::string> journal;

// Arrow keys move, Return submits; the left mouse button presses what is
// under the pointer and drags what takes dragging. `supported` and `wanting`
// stand for the module's support and activation tests.
class KeyModule : public engine::PointerInputModule {
 public:
  explicit KeyModule(std::string label) : label_(std::move(label)) {}
  bool supported = true;
  bool wanting = false;

  bool isModuleSupported() const override { return supported; }
  // The base class has a say as well: a module that wants to take over still stays out when the
  // base test fails.
  bool shouldActivateModule() const override { return PointerInputModule::shouldActivateModule() && wanting; }
  // Keeps a selection that is already there and falls back to the system's first selected object
  // only when there is none. ExplicitAndOneAxisNavigation relies on this to start at A after a
  // single frame.
  void activateModule() override {
    journal.push_back(label_ + ":activate");
    EventSystem* system = eventSystem();
    if (system->currentSelectedObject() == nullptr) system->setSelectedObject(system->firstSelectedObject.get());
  }
  void deactivateModule() override {
    journal.push_back(label_ + ":deactivate");
    clearSelection();
  }
  void updateModule() override { journal.push_back(label_ + ":update"); }
  // Handles the keys before the pointer: move, submit, press, then enter/exit and drag. The press
  // fields are filled in before processDrag runs, because it works on the same pointer data.
  void process() override {
    journal.push_back(label_ + ":process");
    const engine::EngineInput& input = sceneObject().engine().input();
    // Opposite keys do not cancel out: with both down, right gives 1 and left is not asked, and up
    // beats down in the same way.
    const float x = input.keyDown(KeyCode::RightArrow) ? 1.0f : input.keyDown(KeyCode::LeftArrow) ? -1.0f : 0.0f;
    const float y = input.keyDown(KeyCode::UpArrow) ? 1.0f : input.keyDown(KeyCode::DownArrow) ? -1.0f : 0.0f;
    // Read once, before the move is sent. If an arrow and Return go down in the same frame, the
    // submit still goes to the object that was selected before the move.
    SceneObject* selected = eventSystem()->currentSelectedObject();
    AxisEventData& move = axisEventData(x, y, 0.6f);
    if (move.moveDir != MoveDirection::None) engine::ui_events::execute(selected, move, &engine::MoveHandler::onMove);
    if (input.keyDown(KeyCode::Return)) {
      engine::ui_events::execute(selected, baseEventData(), &engine::SubmitHandler::onSubmit);
    }
    PointerEventData& left = *mousePointerEventData().button(PointerButton::Left).buttonData;
    SceneObject* over = left.pointerCurrentRaycast.object.get();
    if (input.mouseButtonDown(0)) {
      // The drag distance counts from here: after a press at x 200 with a threshold of 10, the
      // pointer at 205 starts no drag and at 212 it does.
      left.pressPosition = left.position;
      // Press and drag targets are looked up separately, so they can be different objects. With a
      // button on top of a draggable parent, the button takes the press and the parent becomes the
      // drag target.
      left.setPointerPress(engine::ui_events::executeHierarchy(over, left, &engine::PointerDownHandler::onPointerDown));
      left.setPointerDrag(engine::ui_events::getEventHandler<engine::DragHandler>(over));
    }
    processMove(left);
    processDrag(left);
  }

 private:
  std::string label_;
};

// Writes every pointer event it takes into the journal.
class Watcher : public engine::UiElement,
                public engine::PointerEnterHandler,
                public engine::PointerExitHandler,
                public engine::PointerUpHandler,
                public engine::BeginDragHandler,
                public engine::DragHandler {
 public:
  void onPointerEnter(PointerEventData&) override { note("enter"); }
  void onPointerExit(PointerEventData&) override { note("exit"); }
  void onPointerUp(PointerEventData&) override { note("up"); }
  // The position shows in which frame the drag began. It is cut to a whole number so that the
  // entry can be compared exactly.
  void onBeginDrag(PointerEventData& data) override { note("begin-drag@" + std::to_string(int(data.position.x))); }
  void onDrag(PointerEventData&) override { note("drag"); }

 private:
  void note(const std::string& what) { journal.push_back(sceneObject().name() + ":" + what); }
};

class UiEventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }

  // The module's `wanting` stays false, yet it takes over as the first supported one. Its label
  // gives its journal entries the "keys:" prefix that the pointer tests filter out.
  EventSystem& makeSystem() {
    SceneObject& object = engine.createObject("EventSystem");
    EventSystem& system = object.addComponent<EventSystem>();
    module = &object.addComponent<KeyModule>("keys");
    return system;
  }
  // With the anchor at the screen's origin the offset is the button's centre, so {200, 200} covers
  // x 150 to 250 and y 180 to 220. The click callback keeps its own copy of the name, because it
  // outlives this call.
  Button& makeButton(const std::string& name, glm::vec2 centre) {
    Button& button = engine.createObject(name).addComponent<Button>();
    button.rect = {{0.0f, 0.0f}, centre, {100.0f, 40.0f}};
    button.text = name;
    button.onClick.push_back([name] { journal.push_back("click " + name); });
    return button;
  }
  // Takes two frames, one with the key down and one after its release, so that the next press of
  // the same key counts as a new one.
  void press(int key) {
    engine.input().setKey(key, true);
    engine.step(Frame);
    engine.input().setKey(key, false);
    engine.step(Frame);
  }
  std::string selectedName(const EventSystem& system) const {
    SceneObject* selected = system.currentSelectedObject();
    return selected != nullptr ? selected->name() : "";
  }

  Engine engine;
  KeyModule* module = nullptr;
};

TEST_F(UiEventSystemTest, TheFirstUsableModuleTakesOverAndAWantingOneReplacesIt) {
  SceneObject& object = engine.createObject("EventSystem");
  object.addComponent<EventSystem>();
  KeyModule& first = object.addComponent<KeyModule>("first");
  object.addComponent<KeyModule>("second");
  first.supported = false;
  engine.step(Frame);
  // Both modules are updated before the choice is made, even the unsupported one. The second wins
  // without wanting to, and is activated and processed within the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "second:update", "second:activate", "second:process"}));

  journal.clear();
  first.supported = true;
  first.wanting = true;
  engine.step(Frame);
  // The old module is deactivated before the new one is activated, and only the new one is
  // processed in this frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "second:update", "second:deactivate", "first:activate",
                                               "first:process"}));

  journal.clear();
  first.setEnabled(false);  // a disabled module gives up its place and is not updated
  engine.step(Frame);
  // Being disabled spares the first module its update but not its deactivation, so its cleanup
  // still runs. The second comes back as the fallback, since it still does not ask for activation.
  EXPECT_EQ(journal, (std::vector<std::string>{"second:update", "first:deactivate", "second:activate",
                                               "second:process"}));
}

TEST_F(UiEventSystemTest, SelectionSendsDeselectAndSelectAndRemembersTheLastOne) {
  EventSystem& system = makeSystem();
  Button& a = makeButton("A", {100, 100});
  Button& b = makeButton("B", {300, 100});
  system.setSelectedObject(&a.sceneObject());
  // No frame has run yet: setSelectedObject delivers its events before it returns, so the states
  // can be checked right after each call.
  EXPECT_EQ(a.currentSelectionState(), SelectionState::Selected);
  system.setSelectedObject(&b.sceneObject());
  EXPECT_EQ(a.currentSelectionState(), SelectionState::Normal);
  EXPECT_EQ(b.currentSelectionState(), SelectionState::Selected);
  EXPECT_EQ(system.lastSelectedObject(), &a.sceneObject());
  system.setSelectedObject(nullptr);
  EXPECT_EQ(b.currentSelectionState(), SelectionState::Normal);
  EXPECT_EQ(system.currentSelectedObject(), nullptr);
  // Clearing the selection counts as a change too, so B moves into the place that A held.
  EXPECT_EQ(system.lastSelectedObject(), &b.sceneObject());

  // A selection destroyed reads as none.
  system.setSelectedObject(&a.sceneObject());
  engine.destroyImmediate(a.sceneObject());
  EXPECT_EQ(system.currentSelectedObject(), nullptr);
}

// Selects another object from inside its own select step.
class Greedy : public engine::UiElement, public engine::SelectHandler {
 public:
  SceneObject* other = nullptr;
  // Runs while the setSelectedObject call for this object is still in progress, which makes this
  // call a nested one.
  void onSelect(engine::BaseEventData& data) override { data.eventSystem()->setSelectedObject(other); }
};

TEST_F(UiEventSystemTest, ASelectionChangeFromASelectHandlerIsRefused) {
  EventSystem& system = makeSystem();
  Button& other = makeButton("Other", {100, 100});
  Greedy& greedy = engine.createObject("Greedy").addComponent<Greedy>();
  greedy.other = &other.sceneObject();
  auto log = engine::Log::capture();
  system.setSelectedObject(&greedy.sceneObject());
  // The outer selection goes through. Only the nested one is dropped, with an error that names the
  // object it was meant for.
  EXPECT_EQ(selectedName(system), "Greedy");
  EXPECT_EQ(other.currentSelectionState(), SelectionState::Normal);
  EXPECT_EQ(log->lines(), (std::vector<engine::CapturingLogSink::Line>{
                              {engine::LogLevel::Error, "Selection not changed to Other: a selection is being made"}}));
}

// A keypad-like layout:   A B C
//                           D
//                           E (not interactable)   F (no navigation)
TEST_F(UiEventSystemTest, AutomaticNavigationFindsTheNearestNeighbourAhead) {
  EventSystem& system = makeSystem();
  makeButton("A", {200, 500});
  makeButton("B", {400, 500});
  makeButton("C", {600, 500});
  makeButton("D", {420, 400});
  makeButton("E", {400, 300}).interactable = false;
  makeButton("F", {600, 300}).navigation.mode = Navigation::Mode::None;
  struct Case {
    const char* from;
    int key;
    const char* to;
  };
  // Staying put is the expected result where no usable button lies ahead: below D there are only E
  // and F, and both are ruled out. A going down reaches D, 220 pixels to the side, because no
  // other usable button is below it.
  const Case cases[] = {
      {"A", KeyCode::RightArrow, "B"}, {"B", KeyCode::RightArrow, "C"}, {"C", KeyCode::RightArrow, "C"},
      {"C", KeyCode::LeftArrow, "B"},  {"B", KeyCode::DownArrow, "D"},  {"D", KeyCode::DownArrow, "D"},
      {"D", KeyCode::UpArrow, "B"},    {"A", KeyCode::DownArrow, "D"},  {"A", KeyCode::UpArrow, "A"},
  };
  engine.step(Frame);
  // Each case sets its own starting point, so the cases do not depend on where the previous one
  // ended.
  for (const Case& c : cases) {
    system.setSelectedObject(engine.find(c.from));
    press(c.key);
    EXPECT_EQ(selectedName(system), c.to) << c.from << " key " << c.key;
  }
}

TEST_F(UiEventSystemTest, ExplicitAndOneAxisNavigation) {
  EventSystem& system = makeSystem();
  Button& a = makeButton("A", {200, 500});
  Button& b = makeButton("B", {400, 500});
  Button& c = makeButton("C", {200, 300});
  a.navigation.mode = Navigation::Mode::Explicit;
  a.navigation.selectOnRight = &c;  // wherever it lies
  b.navigation.mode = Navigation::Mode::Horizontal;
  c.navigation.mode = Navigation::Mode::Vertical;
  system.firstSelectedObject = &a.sceneObject();
  engine.step(Frame);
  ASSERT_EQ(selectedName(system), "A");

  // C lies straight below A, so a search by position would have found a target here. Explicit mode
  // uses only the neighbours that were set.
  press(KeyCode::DownArrow);  // explicit without a neighbour below
  EXPECT_EQ(selectedName(system), "A");
  press(KeyCode::RightArrow);
  EXPECT_EQ(selectedName(system), "C");
  press(KeyCode::RightArrow);  // vertical only
  EXPECT_EQ(selectedName(system), "C");
  press(KeyCode::UpArrow);
  EXPECT_EQ(selectedName(system), "A");

  system.setSelectedObject(&b.sceneObject());
  press(KeyCode::DownArrow);  // horizontal only
  EXPECT_EQ(selectedName(system), "B");
  press(KeyCode::LeftArrow);
  EXPECT_EQ(selectedName(system), "A");
}

TEST_F(UiEventSystemTest, SubmitPressesTheSelectedButtonUnlessItIsNotInteractable) {
  EventSystem& system = makeSystem();
  Button& a = makeButton("A", {200, 500});
  engine.step(Frame);
  system.setSelectedObject(&a.sceneObject());
  press(KeyCode::Return);
  // press runs two frames, so a count of one also shows that the frame of the release does not
  // submit again.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "click A"), 1);
  a.interactable = false;
  journal.clear();
  press(KeyCode::Return);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "click A"), 0);
  EXPECT_EQ(a.currentSelectionState(), SelectionState::Disabled);
}

TEST_F(UiEventSystemTest, RaycastsFindTheTopmostTargetFirstAndSkipOthers) {
  EventSystem& system = makeSystem();
  Button& below = makeButton("Below", {200, 200});
  engine::UiImage& cover = engine.createObject("Cover").addComponent<engine::UiImage>();
  // Covers x 170 to 270 and y 150 to 250, overlapping the button. Created later, it lies on top
  // and comes first in the hits. Ghost and Off share this rectangle, so only their settings keep
  // them out.
  cover.rect = {{0, 0}, {220, 200}, {100, 100}};
  engine::UiImage& ghost = engine.createObject("Ghost").addComponent<engine::UiImage>();
  ghost.rect = cover.rect;
  ghost.raycastTarget = false;
  engine::UiImage& off = engine.createObject("Off").addComponent<engine::UiImage>();
  off.rect = cover.rect;
  off.setEnabled(false);

  std::vector<engine::RaycastResult> hits;
  system.raycastAll({200, 200}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object.get(), &cover.sceneObject());
  EXPECT_EQ(hits[1].object.get(), &below.sceneObject());
  // The same vector goes in again and must come back with one hit, not three: raycastAll replaces
  // the contents instead of appending. The button starts at x 150 and the cover at 170, so 152
  // touches the button alone.
  system.raycastAll({152, 200}, hits);  // left of the cover, on the button's edge
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object.get(), &below.sceneObject());
  system.raycastAll({100, 600}, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(UiEventSystemTest, MovingThePointerEntersAndExitsUpToTheSharedParent) {
  makeSystem();
  SceneObject& panel = engine.createObject("Panel");
  Watcher& panelWatcher = panel.addComponent<Watcher>();
  // The panel covers 100 to 500 on both axes. Its children are 100 pixels wide, around x 200 and x
  // 400, which leaves a gap between them and free panel below them.
  panelWatcher.rect = {{0, 0}, {300, 300}, {400, 400}};
  Watcher& left = engine.createObject("Left").addComponent<Watcher>();
  left.rect = {{0, 0}, {200, 300}, {100, 100}};
  left.transform().setParent(&panel.transform());
  Watcher& right = engine.createObject("Right").addComponent<Watcher>();
  right.rect = {{0, 0}, {400, 300}, {100, 100}};
  right.transform().setParent(&panel.transform());
  engine.step(Frame);
  journal.clear();

  // Returns only what this one move caused: older entries are cleared first, and the module's own
  // entries are removed afterwards.
  auto moveTo = [&](glm::vec2 at) {
    journal.clear();
    engine.input().setMousePosition(at);
    engine.step(Frame);
    std::erase_if(journal, [](const std::string& line) { return line.starts_with("keys:"); });
    return journal;
  };
  EXPECT_EQ(moveTo({200, 300}), (std::vector<std::string>{"Left:enter", "Panel:enter"}));
  // The panel is a parent of both children, so the pointer never leaves it here and it gets
  // neither an exit nor a second enter.
  EXPECT_EQ(moveTo({400, 300}), (std::vector<std::string>{"Left:exit", "Right:enter"}));
  EXPECT_EQ(moveTo({300, 150}), (std::vector<std::string>{"Right:exit"}));  // still inside the panel
  EXPECT_EQ(moveTo({900, 600}), (std::vector<std::string>{"Panel:exit"}));
  EXPECT_EQ(moveTo({900, 601}), (std::vector<std::string>{}));
}

TEST_F(UiEventSystemTest, ADragBeginsPastTheThresholdAndEndsThePressOfAnotherObject) {
  EventSystem& system = makeSystem();
  system.pixelDragThreshold = 10;
  SceneObject& handle = engine.createObject("Handle");
  handle.addComponent<Watcher>().rect = {{0, 0}, {200, 200}, {300, 300}};
  Button& knob = makeButton("Knob", {200, 200});  // takes the press, not the drag
  // As a child of the handle, the knob passes the search for a drag handler up to it.
  knob.transform().setParent(&handle.transform());
  engine.input().setMousePosition({200, 200});
  engine.step(Frame);
  engine.input().setKey(KeyCode::Mouse0, true);
  engine.step(Frame);
  ASSERT_EQ(knob.currentSelectionState(), SelectionState::Pressed);
  journal.clear();

  engine.input().setMousePosition({205, 200});  // within the threshold: no drag
  engine.step(Frame);
  // At 12 pixels from the press the drag begins, and the first drag event follows in the same
  // frame. That is why two moves give one begin and two drags.
  engine.input().setMousePosition({212, 200});
  engine.step(Frame);
  engine.input().setMousePosition({230, 200});
  engine.step(Frame);
  std::erase_if(journal, [](const std::string& line) { return line.starts_with("keys:"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"Handle:begin-drag@212", "Handle:drag", "Handle:drag"}));
  // At x 230 the pointer is still over the knob, which reaches to 250, so the drag ends the press
  // and not an exit. The exact journal above also shows that no click was sent.
  EXPECT_EQ(knob.currentSelectionState(), SelectionState::Selected);  // the press ended with the drag
}

}  // namespace
