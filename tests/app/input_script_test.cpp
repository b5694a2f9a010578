// Scripted input against hostile text, the order in which events reach
// the devices when frames run, and awaits that hold the script.
#include <gtest/gtest.h>

#include <functional>

#include "app/input_script.h"
#include "console/ndk/kivo_ndk.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"

namespace {

TEST(InputScript, RefusesValuesThatCouldNeverBeReachedOrWouldPoisonTheGame) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"nans quit\n", "line 1: bad time 'nans'"},
      {"infs quit\n", "line 1: bad time 'infs'"},
      {"1e39s quit\n", "line 1: bad time '1e39s'"},
      {"1000001s quit\n", "line 1: the time '1000001s' is beyond 1000000s"},
      {"0s axis 0 LSX nan\n", "line 1: axis value must be a number from -1 to 1, not 'nan'"},
      {"0s axis 0 LSX -inf\n", "line 1: axis value must be a number from -1 to 1, not '-inf'"},
      {"0s axis 0 LSX 1e308\n", "line 1: axis value must be a number from -1 to 1, not '1e308'"},
      {"0s axis 0 LSX 1.01\n", "line 1: axis value must be a number from -1 to 1, not '1.01'"},
      {"0s joystick-axis 1 1 inf\n", "line 1: axis value must be a number from -1 to 1, not 'inf'"},
      {"0s joystick-axis 11 1 0\n", "line 1: joystick must be 1 to 10, not '11'"},
      {"0s joystick-axis 1 9 0\n", "line 1: joystick axis must be 1 to 8, not '9'"},
      {"0s mouse-move 1e39 0\n", "line 1: '1e39' is not a finite number"},
      {"0s mouse-scroll 0 nan\n", "line 1: 'nan' is not a finite number"},
      {"0s mouse-down 2147483325\n", "line 1: mouse button must be 0 to 6, not '2147483325'"},
      {"0s mouse-up 7\n", "line 1: mouse button must be 0 to 6, not '7'"},
      {"0s mouse-down -1\n", "line 1: mouse button must be 0 to 6, not '-1'"},
      {"0s await-log \"\"\n", "line 1: the awaited text is empty"},
      {"0s await-log\n", "line 1: 'await-log' takes 1 argument(s)"},
      {"0s dump-state\n", "line 1: 'dump-state' takes 1 argument(s)"},
      {"0s plugin-fail -1\n", "line 1: '-1' is not a count of 0 or more"},
      {"0s plugin-fail many\n", "line 1: 'many' is not a count of 0 or more"},
  };
  for (const auto& [text, error] : cases) {
    const auto script = app::parseInputScript(text);
    EXPECT_EQ(script.error, error) << text;
    EXPECT_TRUE(script.events.empty());
  }
}

TEST(InputScript, AHashInsideQuotesIsPartOfTheName) {
  const auto script = app::parseInputScript(
      "0s joystick-names \"Pad #1\" \"\" Stick#2 # the second slot is empty\n"
      "1s axis 0 LSX -1   #full left\n"
      "2s mouse-down 6\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 3u);
  EXPECT_EQ(script.events[0].names, (std::vector<std::string>{"Pad #1", "", "Stick"}));
  EXPECT_EQ(script.events[1].values, (std::vector<float>{-1.0f}));
  EXPECT_EQ(script.events[2].numbers, (std::vector<int>{6}));
}

TEST(InputScript, EngineKeysByCodeFunctionKeyNameOrCharacter) {
  const std::vector<std::pair<std::string, int>> keys{
      {"282", 282}, {"F1", engine::KeyCode::F1}, {"F2", engine::KeyCode::F1 + 1},
      {"F15", engine::KeyCode::F1 + 14}, {"a", 'a'}, {"F", 'F'}};
  for (const auto& [word, code] : keys) {
    const auto script = app::parseInputScript("0s key-down " + word + "\n");
    ASSERT_EQ(script.error, "") << word;
    EXPECT_EQ(script.events.at(0).numbers, (std::vector<int>{code})) << word;
  }
  for (const char* word : {"F0", "F16", "F1x", "f1"}) {
    EXPECT_EQ(app::parseInputScript(std::string("0s key-up ") + word + "\n").error,
              std::string("line 1: bad key code '") + word + "'");
  }
}

// Runs frames of 1/60 s, feeding the script before each as kivo-player does,
// and reads P of device 0 after each frame's feeding.
// DURING runs inside each frame (its number given), as the frame's own work.
std::vector<int32_t> heldAfterEachFrame(const std::string& text, int frames,
                                        const std::function<void(long)>& during = nullptr) {
  kivo_ndk_detach_device(0);  // the library's state outlives each run
  auto parsed = app::parseInputScript(text);
  EXPECT_EQ(parsed.error, "");
  engine::Engine engine;
  app::InputScriptPlayer player(std::move(parsed.events));
  engine::Log::setSinks({player.logWatch()});
  std::vector<int32_t> held;
  const double dt = 1.0 / 60.0;
  for (long frame = 1; frame <= frames; ++frame) {
    player.feedDue(engine, frame, engine.clock().time() + dt);
    held.push_back(isPressed(0, 96));
    engine.step(dt);
    if (during) during(frame);
  }
  return held;
}

TEST(InputScriptPlayer, EventsAreFedWhenDueWhateverTheirPlaceInTheScript) {
  // Later lines may come first; frames and seconds mix.
  EXPECT_EQ(heldAfterEachFrame("4f up 0 P\n2f down 0 P\n1f attach 0\n", 5),
            (std::vector<int32_t>{0, 1, 1, 0, 0}));
  EXPECT_EQ(heldAfterEachFrame("0.05s up 0 P\n1f attach 0\n2f down 0 P\n", 4), (std::vector<int32_t>{0, 1, 0, 0}));
  // Due in the same frame: fed in script order, so P goes down before the
  // controller is there, and is lost.
  EXPECT_EQ(heldAfterEachFrame("3f down 0 P\n0.05s attach 0\n", 4), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(heldAfterEachFrame("0.05s attach 0\n3f down 0 P\n", 4), (std::vector<int32_t>{0, 0, 1, 1}));
}

TEST(InputScriptPlayer, FinishesAfterItsLastEventAndThePressRelease) {
  auto parsed = app::parseInputScript("2f press 0 P\n1f attach 0\n");
  ASSERT_EQ(parsed.error, "");
  engine::Engine engine;
  app::InputScriptPlayer player(std::move(parsed.events));
  std::vector<bool> finished;
  for (long frame = 1; frame <= 4; ++frame) {
    player.feedDue(engine, frame, frame / 60.0);
    finished.push_back(player.finished());
  }
  EXPECT_EQ(finished, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(isPressed(0, 96), 0);
}

TEST(InputScriptPlayer, AnAwaitHoldsLaterEventsByFramesAndSecondsUntilItsLineIsLogged) {
  auto logAt = [](long due, std::string text) {
    return [due, text](long frame) {
      if (frame == due) engine::Log::info(text);
    };
  };
  // Held from frame 2 until the line of frame 5: frame 6 is script frame 2,
  // so P goes down there and the up of "0.05s" (script frame 3) follows.
  const char* script = "1f attach 0\n2f await-log \"ready\"\n2f down 0 P\n0.05s up 0 P\n";
  EXPECT_EQ(heldAfterEachFrame(script, 8, logAt(5, "all is ready now")),
            (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 0, 0}));
  // A line written before the await is due counts and holds nothing;
  // another text never ends it.
  EXPECT_EQ(heldAfterEachFrame(script, 8, logAt(1, "ready")), (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, 0}));
  // However many other lines come after it.
  EXPECT_EQ(heldAfterEachFrame(script, 8,
                               [](long frame) {
                                 if (frame != 1) return;
                                 engine::Log::info("ready");
                                 for (int i = 0; i < 5000; ++i) engine::Log::info("Key Up: A");
                               }),
            (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(heldAfterEachFrame(script, 8, logAt(3, "steady")), std::vector<int32_t>(8, 0));
  // Awaits in a row each take a line of their own, written after the line
  // that ended the one before.
  const char* twice = "1f attach 0\n2f await-log \"one\"\n3f await-log \"two\"\n4f down 0 P\n";
  EXPECT_EQ(heldAfterEachFrame(twice, 7,
                               [](long frame) {
                                 if (frame == 1) engine::Log::info("two");  // before "one": not for the second
                                 if (frame == 2) engine::Log::info("one");
                                 if (frame == 5) engine::Log::info("two");
                               }),
            (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(heldAfterEachFrame(twice, 7,
                               [](long frame) {
                                 if (frame == 2) engine::Log::info("one");
                                 if (frame == 3) engine::Log::info("two");  // after "one", before its await is due
                               }),
            (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1}));
}

TEST(InputScriptPlayer, ReportsTheAwaitThatHoldsAndAsksForStateDumpsOfTheFrame) {
  auto parsed = app::parseInputScript("1f dump-state \"a b.json\"\n1f screenshot shot.png\n2f await-log \"done\"\n");
  ASSERT_EQ(parsed.error, "");
  for (const auto& event : parsed.events) {
    EXPECT_EQ(app::parseInputScript(app::formatScriptEvent(event)).events.at(0).names, event.names);
  }
  engine::Engine engine;
  app::InputScriptPlayer player(std::move(parsed.events));
  engine::Log::setSinks({player.logWatch()});
  player.feedDue(engine, 1, 1 / 60.0);
  ASSERT_EQ(player.outputsDue().size(), 2u);
  EXPECT_EQ(player.outputsDue()[0].kind, app::FrameOutput::Kind::StateDump);
  EXPECT_EQ(player.outputsDue()[0].file, "a b.json");
  EXPECT_TRUE(player.screenshotDue());
  player.outputsDue().clear();
  EXPECT_FALSE(player.screenshotDue());
  EXPECT_EQ(player.awaiting(), nullptr);
  player.feedDue(engine, 2, 2 / 60.0);
  ASSERT_NE(player.awaiting(), nullptr);
  EXPECT_EQ(player.awaiting()->line, 3);
  EXPECT_FALSE(player.finished());
  engine::Log::info("done");
  player.feedDue(engine, 3, 3 / 60.0);
  EXPECT_EQ(player.awaiting(), nullptr);
  EXPECT_TRUE(player.finished());
}

}  // namespace
