// Engine input: transitions that last exactly one frame, named axes,
// joystick key codes, the reset to neutral, and the report of changing feeds.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/engine.h"

namespace {

using engine::KeyCode::joystickButton;

TEST(EngineInput, TransitionsLastExactlyOneFrame) {
  engine::Engine engine;
  auto& input = engine.input();
  const int button = joystickButton(2, 3);
  // Key changes are fed between frames, and the following step turns them into the transitions
  // that are read.
  input.setKey(button, true);
  engine.step(0.02);
  EXPECT_TRUE(input.keyDown(button));
  EXPECT_TRUE(input.key(button));
  EXPECT_TRUE(input.keyDown(joystickButton(0, 3)));  // any joystick
  EXPECT_FALSE(input.keyDown(joystickButton(1, 3)));
  // A step with nothing new fed ends the down transition while the key itself stays held.
  engine.step(0.02);
  EXPECT_FALSE(input.keyDown(button));
  EXPECT_TRUE(input.key(button));
  input.setKey(button, false);
  engine.step(0.02);
  EXPECT_TRUE(input.keyUp(button));
  EXPECT_FALSE(input.key(button));
  engine.step(0.02);
  EXPECT_FALSE(input.keyUp(button));
  // A press and release between two frames still shows both transitions once.
  input.setKey(engine::KeyCode::Space, true);
  input.setKey(engine::KeyCode::Space, false);
  // Both changes fall into one frame, so down and up are true together while the held state shows
  // the final release.
  engine.step(0.02);
  EXPECT_TRUE(input.keyDown(engine::KeyCode::Space));
  EXPECT_TRUE(input.keyUp(engine::KeyCode::Space));
  EXPECT_FALSE(input.key(engine::KeyCode::Space));
  // Codes outside the engine's range are neither kept nor read.
  for (const int code : {-1, engine::KeyCode::Count, 5000}) {
    // The codes lie below the range, exactly one past its end, since Count is not itself a key,
    // and far beyond it.
    input.setKey(code, true);
    engine.step(0.02);
    EXPECT_FALSE(input.key(code)) << code;
    EXPECT_FALSE(input.keyDown(code)) << code;
  }
}

TEST(EngineInput, NamedAxesCoverTenJoysticksOfEightAxes) {
  engine::Engine engine;
  auto& input = engine.input();
  // Joysticks and axes are numbered from 1 here, so this is the last valid pair.
  input.setJoystickAxis(10, 8, -0.5f);
  input.setJoystickAxis(1, 1, 0.25f);
  input.setJoystickAxis(11, 1, 1.0f);  // no such joystick: ignored
  input.setJoystickAxis(1, 1, std::nanf(""));  // not finite: ignored
  // An infinite value is dropped like the NaN, so the axis keeps the -0.5 fed earlier.
  input.setJoystickAxis(10, 8, -HUGE_VALF);
  EXPECT_EQ(input.axisRaw("Joy10 Axis 8"), -0.5f);
  EXPECT_EQ(input.axisRaw("Joy1 Axis 1"), 0.25f);
  // A name must match exactly. Numbers out of range, a missing number, another case, a trailing
  // space and an empty name read as 0.
  for (const char* bad : {"Joy11 Axis 1", "Joy1 Axis 9", "Joy1 Axis", "joy1 Axis 1", "Joy1 Axis 1 ", ""}) {
    EXPECT_EQ(input.axisRaw(bad), 0.0f) << bad;
  }
  EXPECT_EQ(joystickButton(1, 0), 350);
  // Each joystick takes 20 consecutive codes: 350 + 3 * 20 + 19 = 429.
  EXPECT_EQ(joystickButton(4, 19), 429);
}

TEST(EngineInput, ResetMakesEverythingNeutralUntilPressedAgain) {
  engine::Engine engine;
  auto& input = engine.input();
  input.setJoystickAxis(1, 2, 1.0f);
  input.setKey('p', true);
  engine.step(0.02);
  // The reset acts at once: the reads below see neutral values with no step between.
  input.resetInputAxes();
  EXPECT_EQ(input.axisRaw("Joy1 Axis 2"), 0.0f);
  EXPECT_FALSE(input.key('p'));
  EXPECT_FALSE(input.keyDown('p'));
  // The feed last said pressed, so a release comes before the new press to make it a real change.
  input.setKey('p', false);
  input.setKey('p', true);
  engine.step(0.02);
  EXPECT_TRUE(input.key('p'));
  EXPECT_TRUE(input.keyDown('p'));
}

// Writes each report as a word, so a test compares the whole sequence.
class FeedLog final : public engine::InputFeedObserver {
 public:
  std::ostringstream text;
  void joystickNamesFed(const std::vector<std::string>& names) override {
    text << "names";
    // Names are joined by colons and a report ends in a space, which is why the expected text ends
    // in one too.
    for (const auto& name : names) text << ":" << name;
    text << " ";
  }
  void joystickAxisFed(int joystick, int axis, float value) override {
    text << "axis:" << joystick << ":" << axis << ":" << value << " ";
  }
  void keyFed(int code, bool pressed) override { text << (pressed ? "down:" : "up:") << code << " "; }
  void mouseMoved(glm::vec2 p) override { text << "move:" << p.x << ":" << p.y << " "; }
  void mouseScrolled(glm::vec2 d) override { text << "scroll:" << d.x << ":" << d.y << " "; }
  // The cast writes the character's code as a number, so é appears as 233 and a backspace as 8.
  void characterTyped(char32_t c) override { text << "typed:" << static_cast<uint32_t>(c) << " "; }
};

TEST(EngineInput, TheFeedObserverSeesChangesInFeedingOrderAndNothingElse) {
  engine::Engine engine;
  auto& input = engine.input();
  FeedLog log;
  // The input is handed a plain pointer to a local that is destroyed before the engine, so the
  // test detaches it again below.
  input.setFeedObserver(&log);
  input.setJoystickNames({"Pad"});
  input.setJoystickNames({"Pad"});
  input.setJoystickAxis(1, 2, 0.5f);
  input.setJoystickAxis(1, 2, 0.5f);
  input.setJoystickAxis(11, 2, 0.5f);  // no such joystick
  input.setKey('p', true);
  input.setKey('p', true);
  // The reset adds no word of its own to the log.
  input.resetInputAxes();
  input.setJoystickAxis(1, 2, 0.5f);  // the reset put it back to 0
  // The release is still reported after the reset, because the feed had last said pressed.
  input.setKey('p', false);
  input.setMousePosition({3, 4});
  input.setMousePosition({3, 4});
  // A scroll of zero changes nothing and is not reported.
  input.addMouseScroll({0, 0});
  input.addMouseScroll({0, -1});
  input.typeCharacter(U'\u00e9');
  input.typeCharacter(U'\b');
  engine.step(0.02);
  // The key and the character fed after this must leave the log as it is.
  input.setFeedObserver(nullptr);
  input.setKey('q', true);
  input.typeCharacter(U'x');
  EXPECT_EQ(log.text.str(),
            "names:Pad axis:1:2:0.5 down:112 axis:1:2:0.5 up:112 move:3:4 scroll:0:-1 typed:233 typed:8 ");
}

}  // namespace
