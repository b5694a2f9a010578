// The inspector over real scenes, driven through frames and read back from
// the GUI's draw list (no renderer): F1 opens it on the game scene's object
// tree, read-only fields come without an editor, a click on an editor changes
// the setting (and what the state dump shows), and the console controller's
// D-pad moves through the tree and the fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/inspector.h"
#include "app/state_dump.h"
#include "engine/audio_source.h"
#include "game/air_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::GuiDrawCommand;

// Opens the inspector over a loaded game scene, feeds it keys, mouse and controller input, and
// judges it by the draw commands of the latest frame. Input has no effect until a frame runs, so
// the helpers step the engine after setting it, and a test reads the draw list afterwards. A
// typical path is loadScene, a few steps, open, select a tree row, scrollTo a field, then rowOf or
// a click on one of its texts. The screen size is fixed at 1280 by 720 because the helpers rely on
// those pixel positions.
class InspectorTest : public GameFixture {
 protected:
  InspectorTest() {
    engine.screen().setResolution(1280, 720, engine::FullScreenMode::Windowed, 60);
    inspector = std::make_shared<app::Inspector>(engine);
    engine.addGuiOverlay(inspector);
  }

  // F1 toggles, so this expects a closed inspector; calling it on an open one would close it and
  // fail the assertion.
  void open() {
    tapKey(engine::KeyCode::F1);
    ASSERT_TRUE(inspector->isOpen());
  }
  // Takes two frames, one with the key down and one with it up, so the same key can be tapped
  // again straight away and counts as a new press.
  void tapKey(int key) {
    engine.input().setKey(key, true);
    step();
    engine.input().setKey(key, false);
    step();
  }
  // The GUI counts from the top left, the engine's mouse from the bottom left.
  void click(glm::vec2 at) {
    // With 720 rows, a GUI position 100 below the top becomes 620 above the bottom.
    engine.input().setMousePosition({at.x, 720.0f - at.y});
    engine.input().setKey(engine::KeyCode::Mouse0, true);
    step();
    engine.input().setKey(engine::KeyCode::Mouse0, false);
    step();
  }

  // The pointers lead into the draw list itself, so use them before stepping again.
  std::vector<const GuiDrawCommand*> texts() {
    std::vector<const GuiDrawCommand*> out;
    for (const auto& command : engine.gui().drawList().commands()) {
      if (command.kind == GuiDrawCommand::Kind::Text) out.push_back(&command);
    }
    return out;
  }
  bool shows(const std::string& text) { return engine.gui().drawList().findText(text) != nullptr; }
  // The lower edge is excluded so that touching rows don't both claim a text: for a row from 100
  // to 120, a centre at 119 belongs to it and one at 120 to the next.
  static bool sameLine(const GuiDrawCommand& a, const GuiDrawCommand& b) {
    return b.rect.center().y >= a.rect.y && b.rect.center().y < a.rect.yMax();
  }
  // The texts drawn on the line of a field, right of its name.
  std::vector<std::string> rowOf(const std::string& field) {
    const GuiDrawCommand* name = engine.gui().drawList().findText(field);
    // An ASSERT can't be used in a function that returns a value, so a missing field is recorded
    // as a failure here and the empty row is returned below.
    EXPECT_NE(name, nullptr) << "no field " << field;
    std::vector<std::string> row;
    if (name == nullptr) return row;
    for (const GuiDrawCommand* text : texts()) {
      if (text != name && sameLine(*name, *text) && text->rect.x > name->rect.x) row.push_back(text->text);
    }
    return row;
  }
  // Turns the mouse wheel over the field panel until the field is in view.
  void scrollTo(const std::string& field) {
    // Half of 720 is the same height counted from either end, so no flip is needed here.
    engine.input().setMousePosition({900.0f, 360.0f});
    // A field already in view costs no frame, and the cap of 40 turns ends the search when the
    // field doesn't exist.
    for (int turn = 0; turn < 40 && !shows(field); ++turn) {
      engine.input().addMouseScroll({0.0f, -1.0f});
      step();
    }
    ASSERT_TRUE(shows(field)) << field;
  }
  // The row text includes the tick box and any indentation, as in "[x] Aircraft". The row must be
  // in view, since nothing is scrolled here.
  void select(const std::string& treeRow) {
    const GuiDrawCommand* row = engine.gui().drawList().findText(treeRow);
    ASSERT_NE(row, nullptr) << "no tree row " << treeRow;
    click(row->rect.center());
  }

  std::shared_ptr<app::Inspector> inspector;
};

TEST_F(InspectorTest, F1OpensTheGameSceneTreeWithNamesActiveFlagsAndNesting) {
  loadScene(GAME_SCENE_INDEX);
  step(3);
  EXPECT_FALSE(shows("[x] GameManager"));
  open();
  EXPECT_TRUE(shows("Scene 'Game' (F1 closes)"));
  // Roots in creation order, children indented below their parent, inactive pool members unticked.
  std::vector<std::string> tree;
  for (const GuiDrawCommand* text : texts()) {
    // Field names and values are texts too; the left 400 pixels and the end of a tick box pick out
    // the tree rows.
    if (text->rect.x < 400.0f && text->text.find("] ") != std::string::npos) tree.push_back(text->text);
  }
  // Must stop the test when rows are missing, because the next check steps nine elements past
  // begin().
  ASSERT_GE(tree.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(tree.begin(), tree.begin() + 9),
            (std::vector<std::string>{"[x] KivoGameObject", "[x] GameManager", "[x] Music", "[x] Main Camera",
                                      "[x] Aircraft", "  [x] Exhaust", "  [x] Crosshair", "[x] Crosshairs",
                                      "  [ ] Marker0"}));
  tapKey(engine::KeyCode::F1);
  EXPECT_FALSE(shows("[x] GameManager"));
}

TEST_F(InspectorTest, ReadOnlyFieldsAreMarkedAndHaveNoEditorWhileSettingsHaveOne) {
  loadScene(GAME_SCENE_INDEX);
  step(3);
  open();
  select("[x] Aircraft");
  EXPECT_TRUE(shows("'Aircraft'"));
  // The rows read below are not scrolled to again, so they all have to be in view at this one
  // scroll position.
  scrollTo("m_snapWaitTimer");
  for (const char* readOnly : {"m_currentLateralSpeed", "m_snapWaitTimer"}) {
    const auto row = rowOf(readOnly);
    EXPECT_NE(std::find(row.begin(), row.end(), "read-only"), row.end()) << readOnly;
    for (const char* editor : {"-", "+", "toggle"}) {
      // Whole texts are compared, so a negative value such as "-1.5" is not mistaken for the "-"
      // editor.
      EXPECT_EQ(std::find(row.begin(), row.end(), editor), row.end()) << readOnly << " has an editor";
    }
  }
  const auto setting = rowOf("m_zDist");
  EXPECT_EQ(std::find(setting.begin(), setting.end(), "read-only"), setting.end());
  EXPECT_NE(std::find(setting.begin(), setting.end(), "+"), setting.end());
  const auto flag = rowOf("playOnAwake");
  EXPECT_NE(std::find(flag.begin(), flag.end(), "toggle"), flag.end());
}

TEST_F(InspectorTest, AClickOnAnEditorChangesTheSettingThatTheDumpShows) {
  loadScene(GAME_SCENE_INDEX);
  step(3);
  auto* pilot = find<AirController>();
  ASSERT_NE(pilot, nullptr);
  const float before = pilot->m_zDist;
  open();
  select("[x] Aircraft");
  scrollTo("m_zDist");
  const GuiDrawCommand* name = engine.gui().drawList().findText("m_zDist");
  ASSERT_NE(name, nullptr);
  const GuiDrawCommand* plus = nullptr;
  for (const GuiDrawCommand* text : texts()) {
    // Other settings have a "+" of their own, so the button is matched by its line as well as its
    // text.
    if (text->text == "+" && sameLine(*name, *text)) plus = text;
  }
  ASSERT_NE(plus, nullptr);
  // The centre is passed by value, so it stays usable while the click's frames redraw the list
  // that plus points into.
  click(plus->rect.center());
  EXPECT_GT(pilot->m_zDist, before);
  const nlohmann::json dump = app::dumpState(engine);
  for (const auto& object : dump["objects"]) {
    for (const auto& component : object["components"]) {
      if (component["type"] == "AirController") {
        EXPECT_FLOAT_EQ(component["fields"]["m_zDist"].get<float>(), pilot->m_zDist);
      }
    }
  }
  // The value is the first text drawn to the right of the name. The tolerance is relative to allow
  // for rounding in the printed number: a setting of 50 may differ by 0.005.
  EXPECT_NEAR(std::stod(rowOf("m_zDist").front()), pilot->m_zDist, 1e-4 * std::abs(pilot->m_zDist));
}

TEST_F(InspectorTest, TheDpadMovesThroughTheTreeAndTheFieldsAndEditsTheFocusedSetting) {
  using namespace game_keys;
  loadScene(GAME_SCENE_INDEX);
  step(3);
  open();
  auto dpad = [this](int button) { tap(0, button); };
  // The focus box of the field panel lies behind the focused field's name.
  auto focused = [this](const std::string& field) {
    const GuiDrawCommand* name = engine.gui().drawList().findText(field);
    // A field scrolled out of view counts as not focused.
    if (name == nullptr) return false;
    for (const auto& command : engine.gui().drawList().commands()) {
      // A wide, low quad is a row's box; the size limits rule out taller panels behind the same
      // name.
      if (command.kind == GuiDrawCommand::Kind::Quad && command.rect.width > 500.0f &&
          command.rect.height < 40.0f && command.rect.contains(name->rect.center())) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(shows("'KivoGameObject'"));
  dpad(DPAD_DOWN);
  EXPECT_TRUE(shows("'GameManager'"));
  // From GameManager, two steps down reach Main Camera and one up returns to Music, so both
  // directions are tested.
  dpad(DPAD_DOWN);
  dpad(DPAD_DOWN);
  dpad(DPAD_UP);
  EXPECT_TRUE(shows("'Music'"));
  // While the D-pad is still in the tree, no field has the focus box.
  EXPECT_FALSE(focused("position"));

  dpad(DPAD_RIGHT);
  EXPECT_TRUE(focused("position"));
  dpad(DPAD_DOWN);
  EXPECT_TRUE(focused("rotation"));
  EXPECT_FALSE(focused("position"));
  // Stops as soon as "loop" is focused; the limit keeps a missing field from looping forever.
  for (int i = 0; i < 12 && !focused("loop"); ++i) dpad(DPAD_DOWN);
  ASSERT_TRUE(focused("loop"));
  auto* music = engine.find("Music")->getComponent<engine::AudioSource>();
  ASSERT_TRUE(music->loop);
  // P flips the focused flag, which was asserted true just before, so the result has to be false.
  dpad(P);
  EXPECT_FALSE(music->loop);
  dpad(DPAD_DOWN);
  ASSERT_TRUE(focused("volume"));
  const float volume = music->volume;
  // Two steps up and one down must leave a single step of 0.01, which checks both buttons at once.
  dpad(R1);
  dpad(R1);
  dpad(L1);
  EXPECT_FLOAT_EQ(music->volume, volume + 0.01f);

  // Back in the tree, the D-pad selects again.
  dpad(DPAD_LEFT);
  EXPECT_FALSE(focused("volume"));
  // Music was still selected while the fields had the focus, so one step down lands on Main
  // Camera, the next row.
  dpad(DPAD_DOWN);
  EXPECT_TRUE(shows("'Main Camera'"));
}

}  // namespace
