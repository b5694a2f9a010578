// The community content browser end to end through kivo-player: one console
// creates, saves, publishes, rates and flags an item with the controller; a
// second console with its own data directory and another gamer, sharing the
// community database, downloads and deletes it. The scripts await the
// service's answers in the log, so the runs do not depend on how fast frames go.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/texture.h"
#include "tests/app/player_run.h"

namespace {

using app_test::componentFields;
using app_test::readJson;
using app_test::readText;
using app_test::workFolder;
using app_test::writeText;

const std::string Published = "Status: ContentPublishedSearchOnResults";

// The browser's published fields in a state dump written by the script.
nlohmann::json browserIn(const std::filesystem::path& dump) {
  return componentFields(readJson(dump), "KivoCommunityContent");
}

std::vector<std::string> rowsOf(const nlohmann::json& browser) {
  std::vector<std::string> rows;
  for (int i = 0; i < browser["rows"].get<int>(); ++i) rows.push_back(browser["row" + std::to_string(i)]);
  return rows;
}

// The rows of the created item, in list order.
std::vector<std::string> rowsOfTheItem(const nlohmann::json& browser) {
  std::vector<std::string> found;
  for (const std::string& row : rowsOf(browser)) {
    if (row.find("[Title]=Custom Level ") != std::string::npos) found.push_back(row);
  }
  return found;
}

std::string tail(const std::string& row) { return row.substr(row.find(" [IsInstalled]=")); }

// Whether the texts appear in the log one after the other, in this order.
bool inOrder(const std::string& log, const std::vector<std::string>& texts) {
  size_t at = 0;
  for (const std::string& text : texts) {
    at = log.find(text, at);
    if (at == std::string::npos) return false;
    at += text.size();
  }
  return true;
}

// Presses with a frame between them, from frame FIRST on; answers the frame after the last.
long presses(std::string& script, long first, const std::vector<std::string>& buttons) {
  long frame = first;
  for (const std::string& button : buttons) {
    script += std::to_string(frame) + "f press 0 " + button + "\n";
    frame += 2;
  }
  return frame;
}

// A script line at FRAME; answers the next frame.
long at(std::string& script, long frame, const std::string& command) {
  script += std::to_string(frame) + "f " + command + "\n";
  return frame + 1;
}

std::string awaiting(const std::string& text) { return "await-log \"" + text + "\""; }

// The first console: "Create CC Item" is live only while fewer than 7 rows
// are listed, so it is pressed as soon as the service is up, before the
// first results list the seeded catalogue. Every later search puts the focus
// back on "Create CC Item". When the save's answer comes in the frame that
// brings the first results, the search it starts leaves them pending and
// they are listed before its own; so the item is then searched for once more,
// by rating, which lists it alone.
std::string creatorScript(const std::filesystem::path& folder) {
  std::string script = "1f attach 0\n";
  long frame = at(script, 2, awaiting("Status: ContentInitializedOnInitialized"));
  frame = presses(script, frame, {"P"});
  frame = at(script, frame, awaiting("Status: ContentSaveOnSuccess"));
  frame = at(script, frame, awaiting(Published));
  frame = presses(script, frame + 1, {"UP", "UP", "UP", "P"});
  frame = at(script, frame, awaiting(Published));
  frame = at(script, frame + 1, "dump-state " + (folder / "saved.json").string());
  // Publish the installed row.
  frame = presses(script, frame, {"DOWN", "P"});
  frame = at(script, frame, awaiting("Status: ContentPublishOnSuccess"));
  frame = at(script, frame, awaiting(Published));
  frame = at(script, frame + 1, "dump-state " + (folder / "published.json").string());
  // Rate it on its installed row, then search by rating to see the rating.
  frame = presses(script, frame, {"DOWN", "RIGHT", "RIGHT", "RIGHT", "P", "UP", "UP", "UP", "UP", "P"});
  frame = at(script, frame, awaiting(Published));
  frame = at(script, frame + 1, "dump-state " + (folder / "rated.json").string());
  // Flag it, search again, and leave the focus on the row's first button.
  frame = presses(script, frame,
                  {"DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "P", "UP", "UP", "UP", "UP", "P"});
  frame = at(script, frame, awaiting(Published));
  frame = presses(script, frame + 1, {"DOWN"});
  at(script, frame, "screenshot " + (folder / "flagged.png").string());
  frame = at(script, frame, "dump-state " + (folder / "flagged.json").string());
  at(script, frame, "quit");
  return script;
}

// The second console: the newest item comes first when searched by created
// at; download it from its published row, then delete the installed copy.
std::string downloaderScript(const std::filesystem::path& folder) {
  std::string script = "1f attach 0\n";
  long frame = at(script, 2, awaiting(Published));
  frame = presses(script, frame + 1, {"UP", "UP", "P"});
  frame = at(script, frame, awaiting(Published));
  frame = presses(script, frame + 1, {"DOWN", "RIGHT", "RIGHT", "P"});
  frame = at(script, frame, awaiting("Status: ContentDownloadOnComplete"));
  frame = at(script, frame, awaiting(Published));
  frame = at(script, frame + 1, "dump-state " + (folder / "downloaded.json").string());
  frame = presses(script, frame, {"DOWN", "RIGHT", "P"});
  frame = at(script, frame, awaiting("Status: ContentDeleteOnDeleted"));
  frame = at(script, frame, awaiting(Published));
  at(script, frame + 1, "quit");
  return script;
}

// The bounding box of the pixels that are clearly red.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};
Box redPixels(const engine::Texture2D& picture) {
  Box box;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const engine::Color32 pixel = picture.pixel(x, y);
      if (pixel.r < 80 || pixel.g > 30 || pixel.b > 30) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
             box.count + 1};
    }
  }
  return box;
}

TEST(CommunityContentRun, OneConsoleCreatesPublishesRatesAndFlagsAnotherDownloadsAndDeletes) {
  const auto folder = workFolder();
  const auto communityDb = folder / "community.db";
  // Small latencies keep the runs short; the awaits make them independent of
  // them, but for the first console's first press, which must come before
  // the seeded catalogue is listed: half a second leaves it many frames.
  writeText(folder / "creator.json", R"({"startupLatencyMs": 0, "contentLatencyMs": 500, "contentRating": 4})");
  writeText(folder / "downloader.json", R"({"startupLatencyMs": 0, "contentLatencyMs": 50,
      "gamer": {"uuid": "9d2e4f60-1b3a-4c5d-8e7f-a0b1c2d3e4f5", "username": "SecondGamer"}})");
  writeText(folder / "creator.txt", creatorScript(folder));
  writeText(folder / "downloader.txt", downloaderScript(folder));
  const std::string common = "--headless --frames 60000 --scene CommunityContent --community-db " + communityDb.string();

  // A run whose await never comes is stopped (killed if it does not stop),
  // so that it fails with its log before ctest stops the test (at 300 s).
  // The two runs share that time: on a busy machine the first alone has
  // taken over two minutes, and a fixed two minutes each stopped it mid-work.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(270);
  const auto run = [deadline](const std::string& arguments) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    const std::string limit = std::to_string(std::max<std::chrono::seconds::rep>(left.count(), 1));
    return app_test::runCommand(app_test::playerCommand(arguments, "timeout -s TERM -k 10 " + limit));
  };
  const auto creator = run(common + " --console-profile " + (folder / "creator.json").string() +
                                 " --data-dir " + (folder / "creator").string() + " --script " +
                                 (folder / "creator.txt").string() + " --log " + (folder / "creator.log").string());
  // A run that ended with an await still holding would exit with 1.
  const std::string creatorLog = readText(folder / "creator.log");
  ASSERT_EQ(creator.exitCode, 0) << creator.output << creatorLog;
  EXPECT_TRUE(inOrder(creatorLog, {"Status: ContentSaveOnSuccess", "Status: ContentInstalledSearchOnResults count=1",
                                   "Status: ContentPublishOnSuccess"}))
      << creatorLog;

  // Saved: listed by the installed search, not yet among the published.
  const auto saved = browserIn(folder / "saved.json");
  EXPECT_EQ(saved["m_lblInstalled"], "Installed Results: count=1 list count=1");
  const int seeded = saved["rows"].get<int>() - 1;
  EXPECT_GE(seeded, 30);
  EXPECT_EQ(saved["m_lblPublished"],
            "Published Results: count=" + std::to_string(seeded) + " list count=" + std::to_string(seeded));
  EXPECT_EQ(saved["m_status"], Published + " count=" + std::to_string(seeded));
  EXPECT_EQ(rowsOfTheItem(saved),
            std::vector<std::string>{
                "[Installed] [Category]=level [Description]=This is my custom level [Filenames]=level.dat,***Hello World"
                " [Title]=Custom Level [Tags]=space,king of the hill, [Metadata]=difficulty=4;theme=space;mode=koth"
                " [IsInstalled]=True [RatingCount]=0 [RatingAverage]=0 [UserRating]=none [IsFlagged]=False"});

  // Published: the published search lists it as well.
  const auto published = browserIn(folder / "published.json");
  EXPECT_EQ(published["m_lblPublished"], "Published Results: count=" + std::to_string(seeded + 1) +
                                             " list count=" + std::to_string(seeded + 1));
  auto rows = rowsOfTheItem(published);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].substr(0, 11), "[Installed]");
  EXPECT_EQ(rows[1].substr(0, 11), "[Published]");
  EXPECT_EQ(rowsOf(published)[0], rows[0]);  // installed rows come first

  // Rated with the profile's 4, then flagged: both rows show it.
  const auto rated = browserIn(folder / "rated.json");
  EXPECT_EQ(rated["m_sortMethod"], 0);
  rows = rowsOfTheItem(rated);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(tail(row), " [IsInstalled]=True [RatingCount]=1 [RatingAverage]=4 [UserRating]=4 [IsFlagged]=False");
  }
  const auto flagged = browserIn(folder / "flagged.json");
  EXPECT_EQ(flagged["focus"], "row 0 Publish");
  rows = rowsOfTheItem(flagged);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(tail(row), " [IsInstalled]=True [RatingCount]=1 [RatingAverage]=4 [UserRating]=4 [IsFlagged]=True");
  }

  // The screenshot: the focused "Unpublish" of the first row is the one red
  // button, 40 units high, left of the screen's middle.
  const engine::Texture2D picture = app_test::readPicture(folder / "flagged.png");
  ASSERT_EQ(picture.width(), 1280);
  const Box red = redPixels(picture);
  EXPECT_NEAR(red.bottom - red.top + 1, 40, 2);
  EXPECT_GT(red.right - red.left, 40);
  EXPECT_LT(red.right, picture.width() / 2);
  EXPECT_GT(red.count, (red.right - red.left + 1) * (red.bottom - red.top + 1) / 2);  // a filled button, its caption aside

  const auto downloader = run(common + " --console-profile " + (folder / "downloader.json").string() +
                                    " --data-dir " + (folder / "downloader").string() + " --script " +
                                    (folder / "downloader.txt").string() + " --log " +
                                    (folder / "downloader.log").string() + " --dump-state " +
                                    (folder / "deleted.json").string());
  const std::string downloaderLog = readText(folder / "downloader.log");
  ASSERT_EQ(downloader.exitCode, 0) << downloader.output << downloaderLog;
  EXPECT_TRUE(inOrder(downloaderLog,
                      {"Status: ContentDownloadOnProgress progress=0", "Status: ContentDownloadOnProgress progress=25",
                       "Status: ContentDownloadOnProgress progress=50", "Status: ContentDownloadOnProgress progress=75",
                       "Status: ContentDownloadOnProgress progress=100", "Status: ContentDownloadOnComplete",
                       "Status: ContentInstalledSearchOnResults count=1", "Status: ContentDeleteOnDeleted",
                       "Status: ContentInstalledSearchOnResults count=0"}))
      << downloaderLog;

  // Downloaded: installed here, with the first console's rating; this
  // console's gamer has neither rated nor flagged it.
  const auto downloaded = browserIn(folder / "downloaded.json");
  EXPECT_EQ(downloaded["m_sortMethod"], 1);
  EXPECT_EQ(downloaded["m_lblInstalled"], "Installed Results: count=1 list count=1");
  rows = rowsOfTheItem(downloaded);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            "[Installed] [Category]=level [Description]=This is my custom level [Filenames]=level.dat,***Hello World"
            " [Title]=Custom Level [Tags]=space,king of the hill, [Metadata]=difficulty=4;theme=space;mode=koth"
            " [IsInstalled]=True [RatingCount]=1 [RatingAverage]=4 [UserRating]=none [IsFlagged]=False");
  EXPECT_EQ(rowsOf(downloaded)[1], rows[1]);  // the newest published item
  EXPECT_EQ(tail(rows[1]), " [IsInstalled]=True [RatingCount]=1 [RatingAverage]=4 [UserRating]=none [IsFlagged]=False");

  // Deleted from this console; still published.
  const auto deleted = browserIn(folder / "deleted.json");
  EXPECT_EQ(deleted["m_lblInstalled"], "Installed Results: count=0 list count=0");
  EXPECT_EQ(deleted["m_status"], Published + " count=" + std::to_string(seeded + 1));
  rows = rowsOfTheItem(deleted);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 11), "[Published]");
  EXPECT_EQ(tail(rows[0]), " [IsInstalled]=False [RatingCount]=1 [RatingAverage]=4 [UserRating]=none [IsFlagged]=False");
}

}  // namespace
