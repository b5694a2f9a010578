// The state dump is JSON whatever the published texts hold: a row of the
// content browser shows an item's file as it is, and an item published by
// another console may hold any bytes.
#include <gtest/gtest.h>

#include "app/state_dump.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "tests/app/player_run.h"

namespace {

TEST(StateDump, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
  const auto folder = app_test::workFolder();
  engine::Engine engine;
  engine::SceneObject& object = engine.createObject("Label");
  object.addComponent<engine::TextLabel>().text = "level.dat,***\xff\xfe" "A\xc0\xaf" "\xe2\x82";
  ASSERT_TRUE(app::writeStateDump(engine, (folder / "dump.json").string()));
  const nlohmann::json dump = app_test::readJson(folder / "dump.json");
  EXPECT_EQ(app_test::componentFields(dump, "TextLabel")["text"],
            "level.dat,***\xef\xbf\xbd\xef\xbf\xbd" "A\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
