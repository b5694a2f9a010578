// The immediate-mode GUI driven through real frames with no renderer: its
// passes, what its automatic layout places where, pointer and keyboard input,
// colours, skins and the matrix, read back from the draw list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::Gui;
using engine::GuiDrawCommand;
using engine::GuiEventType;
using engine::GuiRect;

constexpr float ScreenWidth = 1280.0f;
constexpr float ScreenHeight = 720.0f;

// Every character 10 pixels wide, every line 20 high.
class TenByTwenty final : public engine::GuiTextMeasure {
 public:
  // Ignores the font size, so expected rectangles follow from the text alone. The widest line
  // counts: "ab\nabc" measures 30 by 40, and an empty text still has one line, 0 by 20.
  glm::vec2 size(std::string_view text, int) override {
    int lines = 1, characters = 0, widest = 0;
    for (const char byte : text) {
      if (byte == '\n') {
        ++lines;
        characters = 0;
      } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
        // UTF-8 continuation bytes have the bit pattern 10xxxxxx and are skipped, so a character
        // such as é counts once despite its two bytes.
        widest = std::max(widest, ++characters);
      }
    }
    return {10.0f * static_cast<float>(widest), 20.0f * static_cast<float>(lines)};
  }
};

// A component whose GUI code is the test's.
class GuiCode : public engine::Component {
 public:
  // May be empty, in which case the component draws nothing.
  std::function<void(Gui&)> code;

 protected:
  void onGui() override {
    if (code) code(Gui::current());
  }
};

class GuiTest : public ::testing::Test {
 protected:
  // The text measure is set before a frame is run, so layouts are worked out with the fixed
  // character size from the start.
  GuiTest() {
    engine.screen().setResolution(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight),
                                  engine::FullScreenMode::Windowed, 60);
    engine.gui().setTextMeasure(std::make_shared<TenByTwenty>());
  }

  // Components take their GUI passes in the order they are added here. The returned reference lets
  // a test swap the code between frames, and the name is the one that appears in log messages.
  GuiCode& addGui(std::function<void(Gui&)> code, const char* name = "Gui") {
    auto& component = engine.createObject(name).addComponent<GuiCode>();
    component.code = std::move(code);
    return component;
  }

  void frame() { engine.step(1.0 / 60.0); }

  // The GUI counts from the top left, the engine's mouse from the bottom left.
  void moveMouse(glm::vec2 gui) { engine.input().setMousePosition({gui.x, ScreenHeight - gui.y}); }
  // Only feeds the input; nothing reaches the GUI until the next frame. The pointer is moved first
  // so that the press happens at the given place.
  void press(glm::vec2 at) {
    moveMouse(at);
    engine.input().setKey(engine::KeyCode::Mouse0, true);
  }
  void release(glm::vec2 at) {
    moveMouse(at);
    engine.input().setKey(engine::KeyCode::Mouse0, false);
  }

  GuiRect rectOf(std::string_view text) {
    const GuiDrawCommand* command = engine.gui().drawList().findText(text);
    EXPECT_NE(command, nullptr) << "no text \"" << text << "\" drawn";
    // Without a match the failure is recorded and an empty rectangle returned, so the test carries
    // on instead of reading through a null pointer.
    return command != nullptr ? command->rect : GuiRect{};
  }

  // The quad drawn right before the text (a control's background).
  const GuiDrawCommand* backgroundOf(std::string_view text) {
    const auto commands = engine.gui().drawList().commands();
    // Starts at 1 because a background is the command just before the text. A text preceded by
    // something other than a quad yields null, which tests use to show that a control has no
    // background.
    for (size_t i = 1; i < commands.size(); ++i) {
      if (commands[i].kind == GuiDrawCommand::Kind::Text && commands[i].text == text &&
          commands[i - 1].kind == GuiDrawCommand::Kind::Quad) {
        return &commands[i - 1];
      }
    }
    return nullptr;
  }

  engine::Engine engine;
};

TEST_F(GuiTest, PassesPerFrameFollowTheInputEventsAndEveryComponentTakesEachPass) {
  std::vector<std::string> passes;
  // Builds GUI code that adds an entry such as "a:Layout" for each pass it is given.
  auto note = [&](const char* who) {
    return [&passes, who](Gui& gui) {
      // Indexed by the event type's number, so the names must stay in the order of the
      // enumeration.
      static const char* const names[] = {"Layout", "MouseDown", "MouseUp", "MouseDrag", "KeyDown", "Repaint", "Used"};
      passes.push_back(std::string(who) + ":" + names[static_cast<int>(gui.event().type)]);
    };
  };
  addGui(note("a"), "A");
  addGui(note("b"), "B");

  frame();
  // With no input a frame has just a layout and a repaint pass, and both components finish one
  // pass before the next begins.
  EXPECT_EQ(passes, (std::vector<std::string>{"a:Layout", "b:Layout", "a:Repaint", "b:Repaint"}));

  passes.clear();
  press({10, 10});
  release({10, 10});
  engine.input().typeCharacter(U'x');
  frame();
  // The three events follow in the order they were fed, and a second layout precedes the repaint,
  // so that changes made by the events are laid out before drawing.
  EXPECT_EQ(passes,
            (std::vector<std::string>{"a:Layout", "b:Layout", "a:MouseDown", "b:MouseDown", "a:MouseUp", "b:MouseUp",
                                      "a:KeyDown", "b:KeyDown", "a:Layout", "b:Layout", "a:Repaint", "b:Repaint"}));

  passes.clear();
  press({10, 10});
  frame();
  // Drops the passes of the frame with the press, leaving those of the drag alone to be compared.
  passes.clear();
  moveMouse({30, 40});  // moved while held: a drag
  frame();
  EXPECT_EQ(passes, (std::vector<std::string>{"a:Layout", "b:Layout", "a:MouseDrag", "b:MouseDrag", "a:Layout",
                                              "b:Layout", "a:Repaint", "b:Repaint"}));
}

// One layout to run: the code draws it, the text finds one of its controls in the draw list, and
// the rectangle is where that control must be on the 1280 by 720 screen.
struct LayoutCase {
  const char* name;
  std::function<void(Gui&)> code;
  const char* text;  // the control looked at
  GuiRect expected;
};

TEST_F(GuiTest, AutomaticLayoutPlacesControlsByGroupsSpacesAndOptions) {
  // Labels pad 2 by 3 and buttons 6 by 3, both with margins of 4; neighbours
  // keep the larger margin apart, spaces and flexible spaces have none.
  const std::vector<LayoutCase> cases = {
      {"a label centred by flexible space in screen-sized groups",
       [](Gui& gui) {
         // The 20 characters make the label 200 + 2 * 2 = 204 wide and 20 + 2 * 3 = 26 high. Equal
         // flexible spaces leave (1280 - 204) / 2 = 538 to its left and (720 - 26) / 2 = 347
         // above.
         gui.beginVertical({engine::height(ScreenHeight)});
         gui.flexibleSpace();
         gui.beginHorizontal({engine::width(ScreenWidth)});
         gui.flexibleSpace();
         gui.label("Engine Default Input");
         gui.flexibleSpace();
         gui.endHorizontal();
         gui.flexibleSpace();
         gui.endVertical();
       },
       "Engine Default Input",
       {538, 347, 204, 26}},
      {"a row indented by a space: the button stretches to the end",
       [](Gui& gui) {
         // The button starts after the space and its own margin, at 404, and reaches to the right
         // margin at 1276, which leaves 872.
         gui.beginHorizontal();
         gui.space(400);
         gui.button("Exit", {engine::height(40)});
         gui.endHorizontal();
       },
       "Exit",
       {404, 4, 872, 40}},
      {"a column stacks its entries and they fill its width",
       [](Gui& gui) {
         // Empty labels are still one line high, 26 with padding, so with gaps of 4 the three tops
         // are at 4, 34 and 64.
         gui.label("");
         gui.label("");
         gui.label("third");
       },
       "third",
       {4, 64, 1272, 26}},
      {"a fixed width after flexible space sits at the right end",
       [](Gui& gui) {
         // The flexible space takes what is left: 1280 - 4 - 300 = 976.
         gui.beginHorizontal();
         gui.flexibleSpace();
         gui.label("right", {engine::width(300)});
         gui.endHorizontal();
       },
       "right",
       {976, 4, 300, 26}},
      {"columns in a row keep their own width and follow each other",
       [](Gui& gui) {
         // The first column is 4 + 44 + 4 = 52 wide, so the label in the second starts at 52 + 4 =
         // 56. The flexible space pushes it down to 720 - 4 - 26 = 690.
         gui.beginHorizontal({engine::width(ScreenWidth)});
         gui.beginVertical({engine::height(ScreenHeight)});
         gui.label("aaaa");
         gui.endVertical();
         gui.beginVertical({engine::height(ScreenHeight)});
         gui.flexibleSpace();
         gui.label("bb");
         gui.endVertical();
         gui.flexibleSpace();
         gui.endHorizontal();
       },
       "bb",
       {56, 690, 24, 26}},
      {"without flexible space, stretching entries share the room",
       [](Gui& gui) {
         // Two outer margins and one shared gap leave 1280 - 12 = 1268, so each button gets 634
         // and the second starts at 4 + 634 + 4 = 642.
         gui.beginHorizontal();
         gui.button("one");
         gui.button("two");
         gui.endHorizontal();
       },
       "two",
       {642, 4, 634, 26}},
      {"an area lays out inside its own rectangle",
       [](Gui& gui) {
         // Positions stay in screen coordinates: the last label is at 100 + 4 across and 200 + 400
         // - 4 - 26 = 570 down, with a width of 300 - 8 = 292.
         gui.beginArea({100, 200, 300, 400});
         gui.label("top");
         gui.flexibleSpace();
         gui.label("bottom");
         gui.endArea();
       },
       "bottom",
       {104, 570, 292, 26}},
      {"controls at fixed rectangles take no room in the layout",
       [](Gui& gui) {
         gui.label(GuiRect{900, 600, 10, 20}, "x");
         gui.label("after");
       },
       "after",
       {4, 4, 1272, 26}},
  };
  // A single component runs the cases one after another, so a layout that carried over from the
  // previous frame would also show here.
  auto& component = addGui({});
  for (const LayoutCase& each : cases) {
    SCOPED_TRACE(each.name);
    component.code = each.code;
    frame();
    const GuiRect rect = rectOf(each.text);
    EXPECT_EQ(rect, each.expected) << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height;
  }
}

// One press and release. framesHeld is the number of frames run between the two; 0 puts both into
// the same frame.
struct ClickCase {
  const char* name;
  glm::vec2 down, up;
  bool enabled;
  int framesHeld;
  bool clicked;
};

TEST_F(GuiTest, AButtonReportsAClickInTheReleasePassOfAPressThatBeganAndEndedOnIt) {
  // The button is at (4, 4, 1272, 40). The pointer has one position per
  // frame, so a press and a release at different places take two frames.
  const std::vector<ClickCase> cases = {
      {"pressed and released on it in one frame", {50, 20}, {60, 30}, true, 0, true},
      {"held over several frames", {50, 20}, {50, 20}, true, 3, true},
      {"released elsewhere", {50, 20}, {50, 300}, true, 1, false},
      {"pressed elsewhere", {50, 300}, {50, 20}, true, 1, false},
      {"disabled", {50, 20}, {50, 20}, false, 0, false},
  };
  bool enabled = true;
  std::vector<GuiEventType> clickedIn;
  addGui([&](Gui& gui) {
    // Set again in each pass, because GUI code starts from the standard state each time.
    gui.enabled = enabled;
    // Noted before the button is called, so the record holds the type the pass began with.
    const GuiEventType pass = gui.event().type;
    if (gui.button("Fire", {engine::height(40)})) clickedIn.push_back(pass);
  });
  for (const ClickCase& each : cases) {
    SCOPED_TRACE(each.name);
    enabled = each.enabled;
    clickedIn.clear();
    press(each.down);
    // With no frames in between, the release moves the pointer before anything is run, so the
    // first case has both events at (60, 30).
    for (int i = 0; i < each.framesHeld; ++i) frame();
    release(each.up);
    frame();
    // A second frame after the release would reveal a click reported twice and lets the input
    // settle before the next case.
    frame();
    if (each.clicked) {
      // Comparing with a list of one entry checks both that the click came in the release pass and
      // that it came once.
      EXPECT_EQ(clickedIn, std::vector<GuiEventType>{GuiEventType::MouseUp});
    } else {
      EXPECT_TRUE(clickedIn.empty());
    }
  }
}

TEST_F(GuiTest, AClickGoesToTheFirstControlThatTakesIt) {
  int first = 0, second = 0;
  addGui([&](Gui& gui) { first += gui.button(GuiRect{0, 0, 100, 100}, "first") ? 1 : 0; }, "First");
  addGui([&](Gui& gui) { second += gui.button(GuiRect{50, 50, 100, 100}, "second") ? 1 : 0; }, "Second");
  // This point lies in both rectangles, which share the square from 50 to 100, and the component
  // added first gets the click.
  press({75, 75});
  release({75, 75});
  frame();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Only the second rectangle, reaching from 50 to 150, contains this point, so the earlier click
  // has not blocked it.
  press({120, 120});
  release({120, 120});
  frame();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(GuiTest, ColoursEnabledFlagAndSkinsTintWhatIsDrawn) {
  // A copy of the standard skin with its label changed. The GUI is given its address, so it has to
  // live until the frame has been run.
  engine::GuiSkin custom = engine::GuiSkin::standard();
  custom.label.normal.background = engine::plainTexture({0, 0, 0, 1});
  custom.label.normal.textColor = {1, 1, 1, 1};
  custom.label.fontSize = 30;
  addGui([&](Gui& gui) {
    const glm::vec4 remembered = gui.backgroundColor;
    gui.backgroundColor = {1, 0, 0, 1};
    gui.button("focused");
    gui.backgroundColor = remembered;
    gui.button("plain");
    gui.enabled = false;
    gui.button("greyed");
    gui.enabled = true;
    gui.setSkin(&custom);
    gui.label("skinned");
    // Null selects the standard skin again, which the last label confirms.
    gui.setSkin(nullptr);
    gui.label("standard");
  });
  frame();
  const engine::GuiSkin& standard = engine::GuiSkin::standard();

  const GuiDrawCommand* focused = backgroundOf("focused");
  ASSERT_NE(focused, nullptr);
  // The tint is in the command's colour while the texture remains the skin's own; white, as on the
  // next button, means untinted.
  EXPECT_EQ(focused->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(focused->texture, standard.button.normal.background);
  ASSERT_NE(backgroundOf("plain"), nullptr);
  EXPECT_EQ(backgroundOf("plain")->color, glm::vec4(1));

  ASSERT_NE(backgroundOf("greyed"), nullptr);
  // Disabling halves the opacity of background and text alike.
  EXPECT_FLOAT_EQ(backgroundOf("greyed")->color.a, 0.5f);
  EXPECT_FLOAT_EQ(engine.gui().drawList().findText("greyed")->color.a, 0.5f);

  const GuiDrawCommand* skinned = backgroundOf("skinned");
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->texture, custom.label.normal.background);
  const GuiDrawCommand* text = engine.gui().drawList().findText("skinned");
  EXPECT_EQ(text->color, glm::vec4(1));
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_EQ(backgroundOf("standard"), nullptr);  // the standard label has no background
  EXPECT_EQ(engine.gui().drawList().findText("standard")->fontSize, standard.label.fontSize);
}

TEST_F(GuiTest, EachComponentStartsFromTheStandardState) {
  addGui(
      [](Gui& gui) {
        // Changes colour, enabled flag and matrix without restoring them. If the matrix leaked,
        // the second button would come out 20 by 20 instead of 10 by 10.
        gui.backgroundColor = {1, 0, 0, 1};
        gui.enabled = false;
        gui.setMatrix(gui.scaleToScreen({640, 360}));
        gui.button(GuiRect{0, 0, 10, 10}, "leaky");
      },
      "First");
  addGui([](Gui& gui) { gui.button(GuiRect{0, 0, 10, 10}, "clean"); }, "Second");
  frame();
  ASSERT_NE(backgroundOf("clean"), nullptr);
  EXPECT_EQ(backgroundOf("clean")->color, glm::vec4(1));
  EXPECT_EQ(rectOf("clean"), (GuiRect{0, 0, 10, 10}));
}

TEST_F(GuiTest, AScreenSizeMatrixScalesLayoutTextAndPointer) {
  int clicks = 0;
  addGui([&](Gui& gui) {
    // Lays out for a 640 by 360 screen that fills the real 1280 by 720 one, a factor of 2 in both
    // directions.
    gui.setMatrix(gui.scaleToScreen({640, 360}));
    EXPECT_EQ(gui.screenSize(), glm::vec2(640, 360));
    gui.beginHorizontal();
    gui.space(100);
    gui.button("Go", {engine::width(50), engine::height(20)});
    gui.endHorizontal();
    clicks += gui.button(GuiRect{300, 300, 40, 20}, "Fixed") ? 1 : 0;
  });
  frame();
  // In GUI units the button is at 100 + 4 = 104 across and 4 down, 50 by 20. The draw list holds
  // screen pixels, so these values are doubled.
  EXPECT_EQ(rectOf("Go"), (GuiRect{208, 8, 100, 40}));
  EXPECT_EQ(engine.gui().drawList().findText("Go")->fontSize, 2 * engine::GuiSkin::standard().button.fontSize);
  EXPECT_EQ(rectOf("Fixed"), (GuiRect{600, 600, 80, 40}));

  press({610, 610});  // inside the fixed button on the screen, outside it in GUI units
  release({610, 610});
  frame();
  // The pointer is converted back through the matrix: 610 on the screen is 305 in GUI units,
  // inside the button's 300 to 340.
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, ATextFieldTakesTypedCharactersOnceClicked) {
  std::string text = "ab";
  int changes = 0;
  addGui([&](Gui& gui) {
    // The field edits the string in place and answers true in a pass that changed it, so the sum
    // counts single edits.
    changes += gui.textField(text, {engine::width(200)}) ? 1 : 0;
    gui.label("elsewhere");
  });
  // Feeds the characters together and then runs one frame, which handles them one by one.
  auto type = [&](std::u32string characters) {
    for (const char32_t character : characters) engine.input().typeCharacter(character);
    frame();
  };
  frame();
  type(U"c");
  EXPECT_EQ(text, "ab");  // not focused yet

  press({20, 15});
  // No frame is run here; the click and the characters that follow share one, and the click, fed
  // first, gives the field the keyboard in time.
  release({20, 15});
  type(U"c\u00e9\b\bd\U0001F600");
  // From "ab" the text goes through "abc", "abcé", "abc", "ab" and "abd" to the emoji's four
  // bytes. A backspace removes the whole two-byte é, and the six characters typed make the six
  // changes counted below.
  EXPECT_EQ(text, "abd\xF0\x9F\x98\x80");
  EXPECT_EQ(changes, 6);
  // The fixed width holds, however long the text has become.
  EXPECT_EQ(engine.gui().drawList().findText(text)->rect, (GuiRect{4, 4, 200, 26}));

  press({300, 100});  // a click elsewhere takes the keyboard away
  release({300, 100});
  type(U"z");
  EXPECT_EQ(text, "abd\xF0\x9F\x98\x80");
}

TEST_F(GuiTest, ASliderFollowsThePointerWithinItsRange) {
  float value = 0.0f;
  // The result is fed back as the next value, so what the slider answers in one pass is what it
  // shows in the following one.
  addGui([&](Gui& gui) { value = gui.horizontalSlider(GuiRect{100, 100, 312, 12}, value, 0.0f, 2.0f); });
  frame();
  // The 12 wide thumb travels 300 pixels: its centre from 106 to 406.
  press({106 + 0.75f * 300, 105});
  frame();
  // The pointer is at 331: (331 - 106) / 300 = 0.75 of the way, and the range of 2 makes that 1.5.
  EXPECT_FLOAT_EQ(value, 1.5f);
  // The pointer also leaves the slider's height here, and a thumb that is held follows it
  // regardless.
  moveMouse({1000, 300});  // dragged past the end
  frame();
  EXPECT_FLOAT_EQ(value, 2.0f);
  release({1000, 300});
  frame();
  moveMouse({106, 105});  // no longer held: moving changes nothing
  frame();
  EXPECT_FLOAT_EQ(value, 2.0f);
  const auto commands = engine.gui().drawList().commands();
  ASSERT_EQ(commands.size(), 2u);  // track, then thumb at the end
  // At the far end the thumb has travelled its full 300 pixels from 100 to 400.
  EXPECT_EQ(commands[1].rect, (GuiRect{400, 100, 12, 12}));

  value = 7.0f;  // out of range: shown and answered clamped
  frame();
  EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(GuiTest, CodeThatChangesWhatItDrawsDuringAFrameIsLaidOutAgainBeforeTheRepaint) {
  std::vector<std::string> rows = {"row 1", "row 2", "row 3"};
  int laterClicks = 0;
  addGui([&](Gui& gui) {
    gui.beginVertical();
    // The size is read again on each turn, so when a click shortens the list to one row the loop
    // stops instead of reading past the end.
    for (size_t i = 0; i < rows.size(); ++i) {
      gui.beginHorizontal();
      if (gui.button(rows[i])) rows.erase(rows.begin(), rows.begin() + 2);  // while the walk goes on
      gui.endHorizontal();
    }
    gui.endVertical();
    // Called in the same pass as the removal, after fewer rows than were laid out. It must not
    // take the click in their place.
    laterClicks += gui.button("after") ? 1 : 0;
  });
  frame();
  // Remembered before the click, since the remaining row has to move up to exactly this place.
  const GuiRect first = rectOf("row 1");
  press(first.center());
  release(first.center());
  frame();
  EXPECT_EQ(rows, std::vector<std::string>{"row 3"});
  EXPECT_EQ(laterClicks, 0);
  EXPECT_EQ(rectOf("row 3"), first);  // already in this frame's repaint
  EXPECT_EQ(engine.gui().drawList().findText("row 2"), nullptr);
}

TEST_F(GuiTest, GroupsLeftOpenAreClosedWithAnErrorAndExtraEndsAreRefused) {
  auto log = engine::Log::capture();
  addGui(
      [](Gui& gui) {
        // An end without a beginning is reported and otherwise ignored: the label below still
        // lands at the top left.
        gui.endHorizontal();
        // Deliberately never ended. The group is closed when this component's code returns, so the
        // next component starts at the top of the screen and its label gets the same rectangle.
        gui.beginVertical();
        gui.label("inside");
      },
      "Careless");
  addGui([](Gui& gui) { gui.label("next"); }, "Tidy");
  frame();
  // Messages carry the component's type and its object's name, which is how a faulty piece of GUI
  // code is found among several.
  EXPECT_TRUE(log->contains("GUI of GuiCode on 'Careless' ends a horizontal group that was not begun"));
  EXPECT_TRUE(log->contains("GUI of GuiCode on 'Careless' left 1 layout groups open"));
  EXPECT_EQ(rectOf("inside"), (GuiRect{4, 4, 1272, 26}));
  EXPECT_EQ(rectOf("next"), (GuiRect{4, 4, 1272, 26}));
}

}  // namespace
