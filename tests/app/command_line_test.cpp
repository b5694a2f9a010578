// kivo-player's arguments and script lines: what is accepted, and the exact
// reason for what is not.
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "app/player_options.h"

namespace {

// Checks two parsers, one for the player's command line and one for input scripts, plus the writer
// that turns a script header and its events back into text. Both parsers return their result
// together with an error string, which is empty on success, so each test looks at the error before
// it trusts the rest. The rejection tests are tables of input and complete message, so rewording a
// message in a parser means changing its row here. The last test joins writer and parser: what the
// one formats, the other must read back as equal values.
TEST(PlayerOptions, AcceptsEveryOption) {
  const auto parsed = app::parsePlayerOptions({"--scene", "Title", "--frames", "120", "--dt", "0.02", "--headless",
                                               "--platform", "ios", "--log", "a.log", "--dump-state", "d.json",
                                               "--script", "s.txt", "--screenshot", "p.png", "--autopilot",
                                               "--missions", "3", "--seed", "7", "--console-profile", "c.json",
                                               "--data-dir", "data", "--check-jni", "--record", "r.rec",
                                               "--audio-out", "a.wav", "--volume", "40"});
  ASSERT_EQ(parsed.error, "");
  const app::PlayerOptions& o = parsed.options;
  EXPECT_EQ(o.scene, "Title");
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.dt, 0.02);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.platform, engine::RuntimePlatform::IOS);
  EXPECT_EQ(o.logFile, "a.log");
  EXPECT_EQ(o.dumpStateFile, "d.json");
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.screenshotFile, "p.png");
  EXPECT_TRUE(o.autopilot);
  EXPECT_EQ(o.missions, 3);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.consoleProfile, "c.json");
  EXPECT_EQ(o.dataDir, "data");
  EXPECT_TRUE(o.checkJni);
  EXPECT_EQ(o.recordFile, "r.rec");
  EXPECT_EQ(o.audioOutFile, "a.wav");
  // The argument is a percentage and the stored volume a fraction, so 40 becomes 0.4. The division
  // may round, hence the float comparison with tolerance.
  EXPECT_FLOAT_EQ(o.volume, 0.4f);
  // Parsed by itself because it cannot join the long list above: together with --headless it is an
  // error.
  EXPECT_TRUE(app::parsePlayerOptions({"--windowed"}).options.windowed);
  EXPECT_TRUE(app::parsePlayerOptions({"--no-console"}).options.noConsole);
  EXPECT_FALSE(app::parsePlayerOptions({}).options.noConsole);
}

TEST(PlayerOptions, BadArgumentsAreNamed) {
  // Each row pairs the arguments with the whole message. An option that takes a value does not
  // swallow a following option: in "--log --dump-state d.json" it is --log that is reported. A
  // single dash does count as a value, so "--frames -1" fails on its number instead. The "nan" row
  // matters because NaN compares false with both bounds, so a test for "below the minimum or above
  // the maximum" would let it through.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"},
      {{"--dt", "0"}, "--dt needs seconds from 0.0001 to 1, not '0'"},
      {{"--dt", "1e-9"}, "--dt needs seconds from 0.0001 to 1, not '1e-9'"},
      {{"--dt", "nan"}, "--dt needs seconds from 0.0001 to 1, not 'nan'"},
      {{"--log", "--dump-state", "d.json"}, "--log needs a value"},
      {{"--platform", "amiga"}, "--platform must be android, ios, windows, macos or linux, not 'amiga'"},
      {{"--missions", "0"}, "--missions needs a number from 1 to 1000, not '0'"},
      {{"--console-profile"}, "--console-profile needs a value"},
      {{"--data-dir", "--headless"}, "--data-dir needs a value"},
      // An empty value would quietly leave the option at its default: no dump, the user's own data.
      {{"--dump-state", ""}, "--dump-state needs a value"},
      {{"--data-dir", "", "--headless"}, "--data-dir needs a value"},
      {{"--scene", ""}, "--scene needs a value"},
      {{"--fast"}, "unknown argument '--fast'"},
      {{"--volume", "101"}, "--volume needs a percentage from 0 to 100, not '101'"},
      // Flags that need another flag.
      {{"--missions", "2"}, "--missions needs --autopilot"},
      {{"--windowed", "--headless"}, "--windowed needs a window, not --headless"},
  };
  for (const auto& [arguments, error] : cases) {
    // The first argument labels a failure, so every row needs at least one argument; an empty list
    // would be indexed out of bounds.
    EXPECT_EQ(app::parsePlayerOptions(arguments).error, error) << arguments[0];
  }
}

TEST(InputScript, ParsesTimesCommandsAndNames) {
  const auto script = app::parseInputScript(
      "# a comment\n"
      "\n"
      "0s attach 0\n"
      "2.5s press 0 P   # leave the title\n"
      "150f axis 1 LSX -0.5\n"
      "3s joystick-names \"Kivo Controller\" \"BT HID\"\n"
      "4s key-down a\n"
      "5s quit\n"
      "6s attach 2 \"Kivo Gamepad\"\n");
  ASSERT_EQ(script.error, "");
  // Nine lines give seven events, as the comment and the blank line yield none. The assert stops
  // the test before the indexing below could run past the end.
  ASSERT_EQ(script.events.size(), 7u);
  using C = app::ScriptEvent::Command;
  EXPECT_EQ(script.events[0].command, C::Attach);
  EXPECT_EQ(script.events[1].command, C::Press);
  EXPECT_EQ(script.events[1].seconds, 2.5);
  // The device comes first, then the button's code: P is stored as 96. The trailing comment on
  // that script line adds nothing to the event.
  EXPECT_EQ(script.events[1].numbers, (std::vector<int>{0, 96}));
  EXPECT_TRUE(script.events[2].byFrame);
  EXPECT_EQ(script.events[2].frame, 150);
  // Device 1 and axis 0, for LSX; the axis position is kept apart, among the float values.
  EXPECT_EQ(script.events[2].numbers, (std::vector<int>{1, 0}));
  EXPECT_EQ(script.events[2].values, (std::vector<float>{-0.5f}));
  EXPECT_EQ(script.events[3].names, (std::vector<std::string>{"Kivo Controller", "BT HID"}));
  EXPECT_EQ(script.events[4].numbers, (std::vector<int>{'a'}));
  EXPECT_EQ(script.events[2].line, 5);
  EXPECT_TRUE(script.events[0].names.empty()) << "a device without a name";
  EXPECT_EQ(script.events[6].numbers, (std::vector<int>{2}));
  EXPECT_EQ(script.events[6].names, (std::vector<std::string>{"Kivo Gamepad"}));
}

TEST(InputScript, MalformedLinesAreRejectedWithTheirLineNumber) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"0s attach 0\nsoon press 0 P\n", "line 2: the time 'soon' must be seconds like 2.5s or a frame number like 150f"},
      {"1s\n", "line 1: an event needs a command after its time"},
      {"1s jump 0\n", "line 1: unknown command 'jump'"},
      {"1s press 4 P\n", "line 1: device must be 0 to 3, not '4'"},
      {"1s press 0 Q\n", "line 1: unknown button 'Q'"},
      {"\n\n1s axis 0 LSX\n", "line 3: 'axis' takes 3 argument(s)"},
      {"1s attach\n", "line 1: 'attach' takes 1 or 2 argument(s)"},
      {"1s attach 0 \"Pad\" extra\n", "line 1: 'attach' takes 1 or 2 argument(s)"},
      {"1s axis 0 LSX half\n", "line 1: axis value must be a number from -1 to 1, not 'half'"},
      {"1s joystick-names \"open\n", "line 1: unclosed quote"},
      {"-1s quit\n", "line 1: bad time '-1s'"},
      {"0s attach 0\nseed: 3\n", "line 2: header lines come before the first event"},
      {"seed: 3\nseed: 4\n", "line 2: 'seed:' is given twice"},
      {"seed: -3\n", "line 1: bad seed '-3'"},
      {"frame-length: 0\n", "line 1: the frame length must be seconds from 0.0001 to 1, not '0'"},
      // As --dt: frames this short would crawl through a mission for ever.
      {"frame-length: 1e-9\n", "line 1: the frame length must be seconds from 0.0001 to 1, not '1e-9'"},
      {"platform: amiga\n", "line 1: unknown platform 'amiga'"},
      {"scene: Title Game\n", "line 1: the header line 'scene:' takes one value"},
      {"speed: 2\n", "line 1: unknown header line 'speed:'"},
  };
  for (const auto& [text, error] : cases) {
    const auto script = app::parseInputScript(text);
    EXPECT_EQ(script.error, error) << text;
    // An error discards the whole script: in the first row "0s attach 0" is valid, yet its event
    // is not returned.
    EXPECT_TRUE(script.events.empty());
  }
}

TEST(InputScript, HeadersAndEventsAreWrittenAsLinesThatParseBackUnchanged) {
  // Values that are easily lost in text: a name with a space, quotes and a #, which would
  // otherwise start a comment; a seed above 2147483647, the largest signed 32-bit number; and a
  // frame length with no finite decimal form.
  app::ScriptHeader header{"The \"Game\" #2", 4000000000u, 1.0 / 60.0, engine::RuntimePlatform::Linux};
  using C = app::ScriptEvent::Command;
  using app::ScriptEvent;
  // The floats must survive exactly, so -0.1, a third and 1e-7 need enough digits. An empty string
  // must stay an entry of its own, both between two names and as the only text. Several events
  // share frame 11, and their order must hold.
  const std::vector<ScriptEvent> events{
      ScriptEvent::atFrame(1, C::Attach, {3}),
      ScriptEvent::atFrame(1, C::Attach, {2}, {}, {"Kivo \"Pro\" #2"}),
      ScriptEvent::atFrame(2, C::Down, {0, 96}),
      ScriptEvent::atFrame(3, C::Axis, {1, 14}, {-0.1f}),
      ScriptEvent::atFrame(4, C::KeyboardUp, {66}),
      ScriptEvent::atFrame(5, C::MouseWord, {4, -7}),
      ScriptEvent::atFrame(6, C::JoystickNames, {}, {}, {"Pad #1", "", "back\\slash \"quoted\""}),
      ScriptEvent::atFrame(7, C::JoystickAxis, {10, 8}, {1.0f / 3.0f}),
      ScriptEvent::atFrame(8, C::KeyUp, {353}),
      ScriptEvent::atFrame(9, C::MouseMove, {}, {1e-7f, 719.999f}),
      ScriptEvent::atFrame(10, C::MouseDown, {2}),
      ScriptEvent::atFrame(11, C::MouseScroll, {}, {0.0f, -1.0f}),
      ScriptEvent::atFrame(11, C::Type, {}, {}, {"h\u00e9 \"#\\\b"}),
      ScriptEvent::atFrame(11, C::Type, {}, {}, {""}),
      ScriptEvent::atFrame(11, C::Pause, {}),
      ScriptEvent::atFrame(11, C::Menu, {}),
      ScriptEvent::atFrame(11, C::Message, {}, {}, {"KivoGameObject", "onResume", "{\"a\": \"#1\"}"}),
      ScriptEvent::atFrame(12, C::Quit, {}),
  };
  // The header has to come first, since the parser rejects header lines after an event.
  std::string text = app::formatScriptHeader(header);
  for (const auto& each : events) text += app::formatScriptEvent(each);

  const auto parsed = app::parseInputScript(text);
  ASSERT_EQ(parsed.error, "") << text;
  EXPECT_EQ(parsed.header.scene, header.scene);
  EXPECT_EQ(parsed.header.seed, header.seed);
  // Exact equality on purpose: a frame length that came back slightly rounded would fail here.
  EXPECT_EQ(parsed.header.frameLength, header.frameLength);
  EXPECT_EQ(parsed.header.platform, header.platform);
  ASSERT_EQ(parsed.events.size(), events.size()) << text;
  for (size_t i = 0; i < events.size(); ++i) {
    // Adds the whole generated script to any failure in this loop, so the offending line can be
    // read.
    SCOPED_TRACE(text);
    EXPECT_EQ(parsed.events[i].command, events[i].command);
    EXPECT_TRUE(parsed.events[i].byFrame);
    EXPECT_EQ(parsed.events[i].frame, events[i].frame);
    EXPECT_EQ(parsed.events[i].numbers, events[i].numbers);
    EXPECT_EQ(parsed.events[i].values, events[i].values);
    EXPECT_EQ(parsed.events[i].names, events[i].names);
  }
}

}  // namespace
