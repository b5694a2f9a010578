// kivo-player's scene list: every scene of the build list with its index and
// description, and --scene taking either of the first two.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.h"
#include "scenes/build_list.h"
#include "tests/app/player_run.h"

namespace {

using app_test::runPlayer;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(SceneList, PrintsEveryBuildListSceneWithItsIndexNameAndDescription) {
  engine::Engine engine;
  registerBuildList(engine);
  const auto& list = engine.buildList();
  ASSERT_FALSE(list.empty());

  const auto run = runPlayer("--list-scenes");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto printed = lines(run.output);
  ASSERT_EQ(printed.size(), list.size()) << run.output;
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].name);
    EXPECT_FALSE(list[i].description.empty());
    std::istringstream words(printed[i]);
    std::string index, name;
    words >> index >> name;
    EXPECT_EQ(index, std::to_string(i));
    EXPECT_EQ(name, list[i].name);
    EXPECT_NE(printed[i].find(list[i].description), std::string::npos);
  }
}

// The dump of each first scene also shows that every component publishes its
// enabled flag, as the inspector does. Choosing and dumping a scene needs no
// console, so the runs leave the JVM out.
TEST(SceneList, TheFirstSceneIsChosenByIndexOrByNameAndDumpsEachComponentsEnabledFlag) {
  const auto folder = app_test::workFolder();
  engine::Engine engine;
  registerBuildList(engine);
  const auto& list = engine.buildList();
  for (size_t i = 0; i < list.size(); ++i) {
    for (const std::string& chosen : {std::to_string(i), list[i].name}) {
      SCOPED_TRACE(chosen);
      const auto dumpFile = folder / ("dump-" + chosen + ".json");
      // Dumped before the first frame: some scenes hand over to the next at once.
      const auto run = runPlayer("--headless --no-console --frames 0 --scene \"" + chosen + "\" --dump-state " + dumpFile.string());
      ASSERT_EQ(run.exitCode, 0) << run.output;
      const auto dump = app_test::readJson(dumpFile);
      EXPECT_EQ(dump["scene"]["index"], static_cast<int>(i));
      EXPECT_EQ(dump["scene"]["name"], list[i].name);
      EXPECT_FALSE(dump["objects"].empty());
      for (const auto& object : dump["objects"]) {
        for (const auto& component : object["components"]) {
          EXPECT_TRUE(component["fields"].contains("enabled")) << component["type"] << " of " << object["name"];
        }
      }
    }
  }
}

}  // namespace
