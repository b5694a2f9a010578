// The community content browser driven through real frames against the
// console's real content service: the focus map over the fixed buttons and
// the rows, the P-release latch, pointer clicks, greyed-out buttons, every
// row action, the rows' texts and the status and results lines. The
// service's messages reach the browser through the game's callback receiver
// and the SDK's listener registries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/ndk/kivo_ndk_feed.h"
#include "content/kivo_community_content.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/input/kivo_controller.h"
#include "platform/kivo_game_object.h"
#include "platform/input/kivo_input.h"
#include "tests/content/content_console.h"
#include "tests/engine/recording_state_writer.h"

namespace {

using kivo::testing::ContentConsole;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using tv::kivo::console::api::KivoController;
using tv::kivo::sdk::KivoEnginePlugin;

std::shared_ptr<engine::Texture2D> picture(uint8_t red) {
  auto texture = std::make_shared<engine::Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) texture->setPixel(x, y, {red, static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32), 255});
  }
  return texture;
}

class CommunityContentBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    console.start(console.copyOfSeededCatalogue());
    console.engine.addFrameStartHook([] {
      KivoSDK::KivoInput::UpdateInputFrame();
      KivoSDK::KivoInput::ClearButtonStates();
    });
    kivo_ndk_attach_device(0);
    engine::SceneObject& object = console.engine.createObject("CommunityContent");
    object.setActive(false);
    browser = &object.addComponent<KivoCommunityContent>();
    browser->m_textureScreenshots = screenshotTextures();
    console.inCall([&] { object.setActive(true); });
    // The game's receiver, asleep: the test hands it the messages the console's recorder received.
    engine::SceneObject& receiverObject = console.engine.createObject("Receiver of the game");
    receiverObject.setActive(false);
    receiver = &receiverObject.addComponent<KivoGameObject>();
  }

  // The scene's setting: two screenshots, one for created items and one for edited ones.
  virtual std::vector<std::shared_ptr<engine::Texture2D>> screenshotTextures() { return {picture(200), picture(40)}; }

  void TearDown() override {
    console::host::JvmOutput::flush();
    EXPECT_THAT(console::host::JvmOutput::jniProblems(), IsEmpty());
  }

  // Hands a message of the service to the game's receiver, which calls the listeners.
  void hand(const std::string& name, const std::string& payload = "") {
    const engine::MethodTable::Method* method = receiver->methods().find(name);
    ASSERT_NE(method, nullptr) << name;
    console.inCall([&] { (*method)(*receiver, payload); });
  }
  void deliver(const std::string& name) { hand(name, console.awaitMessage(name)); }

  // Both searches answered, and the frame that lists their rows.
  void deliverSearches() {
    deliver("ContentInstalledSearchListenerOnResults");
    deliver("ContentPublishedSearchListenerOnResults");
    console.engine.step(1.0 / 60);
  }

  // Down in one frame, released (seen as "up") in the next.
  void tap(int keyCode) {
    kivo_ndk_key_down(0, keyCode);
    console.engine.step(1.0 / 60);
    kivo_ndk_key_up(0, keyCode);
    console.engine.step(1.0 / 60);
  }
  void tap(int keyCode, int times) {
    for (int i = 0; i < times; ++i) tap(keyCode);
  }
  // Releasing P arms the latch; the action runs in the next frame without a release.
  void activate() {
    tap(KivoController::BUTTON_P);
    console.engine.step(1.0 / 60);
  }
  // From "Create CC Item", where every search leaves the focus: the button
  // of a row at its place from the left (0 publish … 5 flag).
  void focusRowButton(int row, int place) {
    ASSERT_EQ(browser->focusedButtonName(), "Create CC Item");
    tap(KivoController::BUTTON_DPAD_DOWN, row + 1);
    tap(KivoController::BUTTON_DPAD_RIGHT, place);
  }
  // From a row's button back up to "Search by rating".
  void focusSearchByRating() {
    while (browser->focusedButtonName() != "Create CC Item") tap(KivoController::BUTTON_DPAD_UP);
    tap(KivoController::BUTTON_DPAD_UP, 3);
    ASSERT_EQ(browser->focusedButtonName(), "Search by rating");
  }

  // The rows of an item by its title, from one search or the other.
  std::vector<const KivoCommunityContent::WidgetKivoMod*> rowsTitled(const std::string& title, bool installed) {
    std::vector<const KivoCommunityContent::WidgetKivoMod*> found;
    for (const auto& row : browser->widgets()) {
      if (row->m_title == title && row->m_searchByInstalled == installed) found.push_back(row.get());
    }
    return found;
  }

  // The GUI counts from the top left, the engine's mouse from the bottom left.
  void pointerAt(const std::string& caption) {
    const glm::vec2 centre = drawn(caption).at(0).rect.center();
    console.engine.input().setMousePosition({centre.x, console.engine.gui().screenSize().y - centre.y});
  }
  // The mouse button goes down in one frame and up (the click) in the next;
  // RELEASE_P releases P in the frame of the click.
  void click(const std::string& caption, bool releaseP = false) {
    pointerAt(caption);
    console.engine.input().setKey(engine::KeyCode::Mouse0, true);
    if (releaseP) kivo_ndk_key_down(0, KivoController::BUTTON_P);
    console.engine.step(1.0 / 60);
    pointerAt(caption);
    console.engine.input().setKey(engine::KeyCode::Mouse0, false);
    if (releaseP) kivo_ndk_key_up(0, KivoController::BUTTON_P);
    console.engine.step(1.0 / 60);
  }

  // An item made with "Create CC Item" while the list is still empty (the
  // seeded catalogue alone grey it out), then the service reported up.
  void startWithCreatedItem() {
    ASSERT_EQ(browser->focusedButtonName(), "Create CC Item");
    activate();
    deliver("ContentSaveListenerOnSuccess");
    deliverSearches();
    hand("ContentInitListenerOnInitialized");
    deliverSearches();
  }

  // Every drawn text with exactly this caption, top to bottom.
  std::vector<engine::GuiDrawCommand> drawn(const std::string& caption) {
    std::vector<engine::GuiDrawCommand> found;
    for (const auto& command : console.engine.gui().drawList().commands()) {
      if (command.kind == engine::GuiDrawCommand::Kind::Text && command.text == caption) found.push_back(command);
    }
    return found;
  }
  bool greyed(const std::string& caption, size_t index = 0) {
    const auto found = drawn(caption);
    if (index >= found.size()) throw std::runtime_error("not drawn: " + caption);
    return found[index].color.a < 1.0f;
  }

  std::string published(const std::string& field) const {
    engine_test::RecordingStateWriter writer;
    browser->publishState(writer);
    return writer.fields[field].value;
  }

  std::shared_ptr<engine::CapturingLogSink> log = engine::Log::capture();
  ContentConsole console;
  KivoCommunityContent* browser = nullptr;
  KivoGameObject* receiver = nullptr;
};

TEST_F(CommunityContentBrowser, CreateSavesTheItemWhichIsListedWithItsFileTagsAndScreenshot) {
  EXPECT_EQ(browser->status(), "Status:");
  EXPECT_EQ(browser->bitmapScreenshotCount(), 2);
  startWithCreatedItem();
  EXPECT_TRUE(browser->isAvailable());
  EXPECT_EQ(browser->installedLine(), "Installed Results: count=1 list count=1");
  const size_t seeded = browser->widgets().size() - 1;
  EXPECT_GE(seeded, 30u);
  EXPECT_EQ(browser->publishedLine(), "Published Results: count=" + std::to_string(seeded) +
                                          " list count=" + std::to_string(seeded));
  EXPECT_EQ(browser->status(), "Status: ContentPublishedSearchOnResults count=" + std::to_string(seeded));
  EXPECT_TRUE(log->contains("Status: ContentSaveOnSuccess"));

  const auto& row = *browser->widgets()[0];
  EXPECT_EQ(row.text(),
            "[Installed] [Category]=level [Description]=This is my custom level [Filenames]=level.dat,***Hello World"
            " [Title]=Custom Level [Tags]=space,king of the hill, [Metadata]=difficulty=4;theme=space;mode=koth"
            " [IsInstalled]=True [RatingCount]=0 [RatingAverage]=0 [UserRating]=none [IsFlagged]=False");
  ASSERT_EQ(row.m_screenshots.size(), 1u);
  ASSERT_NE(row.m_screenshots[0], nullptr);
  EXPECT_EQ(row.m_screenshots[0]->pixels(), browser->m_textureScreenshots[0]->pixels());
  ASSERT_EQ(row.m_thumbnails.size(), 1u);
  EXPECT_NE(row.m_thumbnails[0], nullptr);
  EXPECT_EQ(published("row0"), row.text());

  // The installed row that is not published, then a published row of the catalogue.
  struct Expectation {
    std::string caption;
    size_t index;
    bool greyedOut;
  };
  for (const Expectation& each : std::vector<Expectation>{{"Publish", 0, false},
                                                          {"Delete", 0, false},
                                                          {"Download", 0, true},
                                                          {"Rate", 0, true},
                                                          {"Edit", 0, false},
                                                          {"Flag", 0, true},
                                                          {"Unpublish", 0, false},
                                                          {"Delete", 1, true},
                                                          {"Download", 1, false},
                                                          {"Rate", 1, false},
                                                          {"Edit", 1, true},
                                                          {"Flag", 1, false}}) {
    EXPECT_EQ(greyed(each.caption, each.index), each.greyedOut) << each.caption << " of row " << each.index;
  }
  EXPECT_TRUE(browser->widgets()[1]->m_isPublished);
  EXPECT_TRUE(greyed("Create CC Item"));
}

TEST_F(CommunityContentBrowser, DpadReleasesFollowTheFocusMapAndStopAtItsEdges) {
  startWithCreatedItem();
  const int rows = static_cast<int>(browser->widgets().size());
  struct Move {
    int key;
    int times;
    std::string focused;
  };
  const int up = KivoController::BUTTON_DPAD_UP, down = KivoController::BUTTON_DPAD_DOWN;
  const int left = KivoController::BUTTON_DPAD_LEFT, right = KivoController::BUTTON_DPAD_RIGHT;
  const std::string last = "row " + std::to_string(rows - 1);
  for (const Move& move : std::vector<Move>{{down, 1, "row 0 Publish"},
                                            {left, 1, "row 0 Publish"},
                                            {right, 3, "row 0 Rate"},
                                            {up, 1, "Create CC Item"},
                                            {down, 1, "row 0 Publish"},
                                            {right, 6, "row 0 Flag"},
                                            {down, 1, "row 1 Flag"},
                                            {down, rows, last + " Flag"},
                                            {left, 2, last + " Rate"},
                                            {up, rows - 1, "row 0 Rate"},
                                            {up, 1, "Create CC Item"},
                                            {up, 1, "Search by updated at"},
                                            {up, 3, "Search by rating"}}) {
    tap(move.key, move.times);
    EXPECT_EQ(browser->focusedButtonName(), move.focused);
  }
  EXPECT_EQ(published("focus"), "Search by rating");
}

TEST_F(CommunityContentBrowser, TheLatchRunsTheFocusedEnabledButtonInTheFrameAfterTheRelease) {
  startWithCreatedItem();
  // Greyed out with this many rows: P on "Create CC Item" arms nothing and creates nothing.
  activate();
  tap(KivoController::BUTTON_DPAD_UP, 2);
  ASSERT_EQ(browser->focusedButtonName(), "Search by created at");
  kivo_ndk_key_down(0, KivoController::BUTTON_P);
  console.engine.step(1.0 / 60);
  kivo_ndk_key_up(0, KivoController::BUTTON_P);
  console.engine.step(1.0 / 60);
  EXPECT_EQ(published("m_sortMethod"), "0");  // armed only
  EXPECT_GT(browser->widgets().size(), 0u);
  console.engine.step(1.0 / 60);
  EXPECT_EQ(published("m_sortMethod"), "1");
  EXPECT_EQ(browser->status(), "Refreshing list...");
  EXPECT_TRUE(browser->widgets().empty());
  EXPECT_EQ(browser->focusedButtonName(), "Create CC Item");
  deliverSearches();
  EXPECT_EQ(browser->installedLine(), "Installed Results: count=1 list count=1");
  EXPECT_FALSE(browser->widgets().empty());
}

TEST_F(CommunityContentBrowser, ResultsLinesShowTheListSizeAndTheCountOrANullList) {
  struct Case {
    KivoSDK::KivoModList list;
    std::string line;
  };
  for (const Case& each : std::vector<Case>{
           {nullptr, "Installed Results: null list count=5"},
           {std::make_shared<std::vector<std::shared_ptr<tv::kivo::console::api::content::KivoMod>>>(),
            "Installed Results: count=0 list count=5"}}) {
    browser->ContentInstalledSearchOnResults(each.list, 5);
    console.engine.step(1.0 / 60);
    EXPECT_EQ(browser->installedLine(), each.line);
    EXPECT_EQ(browser->status(), "Status: ContentInstalledSearchOnResults count=5");
    EXPECT_TRUE(browser->widgets().empty());
  }
  // Not available yet: a resume only shows its name.
  browser->KivoOnResume();
  EXPECT_EQ(browser->status(), "Status: KivoOnResume");
  EXPECT_EQ(browser->focusedButtonName(), "Create CC Item");
}

TEST_F(CommunityContentBrowser, PublishAndUnpublishMoveTheCreatedItemIntoThePublishedSearchAndOut) {
  startWithCreatedItem();
  const size_t seeded = browser->widgets().size() - 1;
  focusRowButton(0, 0);
  activate();
  deliver("ContentPublishListenerOnSuccess");
  EXPECT_EQ(browser->status(), "Refreshing list...");
  EXPECT_TRUE(browser->widgets().empty());
  deliverSearches();
  EXPECT_EQ(browser->publishedLine(), "Published Results: count=" + std::to_string(seeded + 1) +
                                          " list count=" + std::to_string(seeded + 1));
  EXPECT_TRUE(browser->widgets()[0]->m_isPublished);
  ASSERT_EQ(rowsTitled("Custom Level", false).size(), 1u);
  // Published now: the installed row offers Unpublish, Rate and Flag.
  for (const char* caption : {"Unpublish", "Rate", "Flag"}) EXPECT_FALSE(greyed(caption)) << caption;

  focusRowButton(0, 0);
  activate();
  deliver("ContentUnpublishListenerOnSuccess");
  deliverSearches();
  EXPECT_FALSE(browser->widgets()[0]->m_isPublished);
  EXPECT_TRUE(rowsTitled("Custom Level", false).empty());
  EXPECT_EQ(browser->widgets().size(), seeded + 1);
  EXPECT_TRUE(log->contains("Status: ContentUnpublishOnSuccess"));
}

TEST_F(CommunityContentBrowser, AServiceRefusalShowsItsCodeAndReasonAndLeavesTheRows) {
  startWithCreatedItem();
  const size_t rows = browser->widgets().size();
  const std::string title = browser->widgets()[1]->m_title;
  // Another creator's item: its Unpublish is live, and the service refuses it.
  focusRowButton(1, 0);
  ASSERT_EQ(browser->focusedButtonName(), "row 1 Publish");
  activate();
  deliver("ContentUnpublishListenerOnError");
  EXPECT_EQ(browser->status(), "Status: ContentUnpublishOnError code=3 reason=Only the item's creator can do this");
  EXPECT_EQ(browser->widgets().size(), rows);
  EXPECT_EQ(browser->widgets()[1]->m_title, title);
  EXPECT_EQ(browser->focusedButtonName(), "row 1 Publish");
}

TEST_F(CommunityContentBrowser, EditSavesNewTextsFileTagsAndTheSecondScreenshot) {
  startWithCreatedItem();
  focusRowButton(0, 4);
  ASSERT_EQ(browser->focusedButtonName(), "row 0 Edit");
  activate();
  EXPECT_TRUE(log->contains("Adding screenshot"));
  deliver("ContentSaveListenerOnSuccess");
  deliverSearches();
  EXPECT_EQ(browser->installedLine(), "Installed Results: count=1 list count=1");
  const auto& row = *browser->widgets()[0];
  EXPECT_EQ(row.text(),
            "[Installed] [Category]=edit category [Description]=edit description [Filenames]=level.dat,***edit file"
            " [Title]=edit title [Tags]=edit tag, [Metadata]=edit meta data"
            " [IsInstalled]=True [RatingCount]=0 [RatingAverage]=0 [UserRating]=none [IsFlagged]=False");
  // The first screenshot went, the second bitmap came.
  ASSERT_EQ(row.m_screenshots.size(), 1u);
  ASSERT_NE(row.m_screenshots[0], nullptr);
  EXPECT_EQ(row.m_screenshots[0]->pixels(), browser->m_textureScreenshots[1]->pixels());
}

TEST_F(CommunityContentBrowser, DeleteRemovesTheInstalledItem) {
  startWithCreatedItem();
  const size_t seeded = browser->widgets().size() - 1;
  focusRowButton(0, 1);
  ASSERT_EQ(browser->focusedButtonName(), "row 0 Delete");
  activate();
  deliver("ContentDeleteListenerOnDeleted");
  deliverSearches();
  EXPECT_EQ(browser->installedLine(), "Installed Results: count=0 list count=0");
  EXPECT_TRUE(rowsTitled("Custom Level", true).empty());
  EXPECT_EQ(browser->widgets().size(), seeded);
  EXPECT_TRUE(log->contains("Status: ContentDeleteOnDeleted"));
}

// Searches asked one after another (downloads that end together, a search
// button pressed twice) answer one after another, frames apart: each answer
// takes the place of its search's earlier one, so every item of a search is
// listed once, the installed ones first.
TEST_F(CommunityContentBrowser, SearchesAskedTogetherListEachItemOnceInWhateverFramesTheyAnswer) {
  startWithCreatedItem();
  const size_t rows = browser->widgets().size();
  hand("ContentInitListenerOnInitialized");
  hand("ContentInitListenerOnInitialized");
  for (int search = 0; search < 2; ++search) {
    for (const char* answer : {"ContentInstalledSearchListenerOnResults", "ContentPublishedSearchListenerOnResults"}) {
      deliver(answer);
      console.engine.step(1.0 / 60);
    }
  }
  ASSERT_EQ(browser->widgets().size(), rows);
  EXPECT_EQ(rowsTitled("Custom Level", true).size(), 1u);
  EXPECT_TRUE(browser->widgets()[0]->m_searchByInstalled);
  EXPECT_EQ(browser->installedLine(), "Installed Results: count=1 list count=1");
  // The focus map runs over the list as it is now.
  focusRowButton(1, 2);
  EXPECT_EQ(browser->focusedButtonName(), "row 1 Download");
  tap(KivoController::BUTTON_DPAD_UP, 2);
  EXPECT_EQ(browser->focusedButtonName(), "Create CC Item");
}

TEST_F(CommunityContentBrowser, DownloadShowsItsProgressThenListsThePublishedItemAsInstalled) {
  startWithCreatedItem();
  const auto& published = *browser->widgets()[1];
  const std::string title = published.m_title;
  ASSERT_FALSE(published.m_isInstalled);
  focusRowButton(1, 2);
  ASSERT_EQ(browser->focusedButtonName(), "row 1 Download");
  activate();
  for (int progress : {0, 25, 50, 75, 100}) {
    deliver("ContentDownloadListenerOnProgress");
    EXPECT_EQ(browser->status(), "Status: ContentDownloadOnProgress progress=" + std::to_string(progress));
  }
  deliver("ContentDownloadListenerOnComplete");
  EXPECT_EQ(browser->status(), "Refreshing list...");
  deliverSearches();
  EXPECT_EQ(browser->installedLine(), "Installed Results: count=2 list count=2");
  const auto installed = rowsTitled(title, true);
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_TRUE(installed[0]->m_isInstalled);
  EXPECT_TRUE(installed[0]->m_isPublished);
  EXPECT_FALSE(installed[0]->m_filenames.empty());
  EXPECT_FALSE(installed[0]->m_screenshots.empty());
  const auto listed = rowsTitled(title, false);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed[0]->m_isInstalled);
}

TEST_F(CommunityContentBrowser, RateAndFlagShowInTheRowsOfTheNextSearch) {
  startWithCreatedItem();
  const auto& published = *browser->widgets()[1];
  const std::string title = published.m_title;
  const int ratings = published.m_ratingCount;
  ASSERT_FALSE(published.m_userRating.has_value());
  ASSERT_FALSE(published.m_isFlagged);
  focusRowButton(1, 3);
  ASSERT_EQ(browser->focusedButtonName(), "row 1 Rate");
  activate();
  tap(KivoController::BUTTON_DPAD_RIGHT, 2);
  ASSERT_EQ(browser->focusedButtonName(), "row 1 Flag");
  activate();
  // Neither has an answer of its own; the rows are copies until the next search.
  EXPECT_FALSE(browser->widgets()[1]->m_isFlagged);
  focusSearchByRating();
  activate();
  deliverSearches();
  const auto listed = rowsTitled(title, false);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->m_ratingCount, ratings + 1);
  EXPECT_EQ(listed[0]->m_userRating, std::optional<float>(4.0f));  // the profile's rating
  EXPECT_TRUE(listed[0]->m_isFlagged);
  EXPECT_THAT(listed[0]->text(), HasSubstr(" [UserRating]=4 [IsFlagged]=True"));
}

TEST_F(CommunityContentBrowser, APointerClickActsOnlyOnceTheLatchIsArmed) {
  startWithCreatedItem();
  const size_t rows = browser->widgets().size();
  // "Create CC Item", focused, is greyed out with this many rows: only clicks count.
  ASSERT_TRUE(greyed("Create CC Item"));
  click("Search by created at");
  EXPECT_EQ(published("m_sortMethod"), "0");
  EXPECT_EQ(browser->widgets().size(), rows);
  // P released in the pass of a click arms the latch, and does nothing else.
  click("Search by created at", true);
  EXPECT_EQ(published("m_sortMethod"), "0");
  EXPECT_EQ(browser->widgets().size(), rows);
  console.engine.step(1.0 / 60);
  EXPECT_EQ(published("m_sortMethod"), "0");
  // The next click runs its button's action.
  click("Search by updated at");
  EXPECT_EQ(published("m_sortMethod"), "2");
  EXPECT_EQ(browser->status(), "Refreshing list...");
  EXPECT_TRUE(browser->widgets().empty());
  deliverSearches();
  EXPECT_EQ(browser->widgets().size(), rows);
}

class CommunityContentBrowserWithOneScreenshot : public CommunityContentBrowser {
 protected:
  std::vector<std::shared_ptr<engine::Texture2D>> screenshotTextures() override { return {picture(200)}; }
};

TEST_F(CommunityContentBrowserWithOneScreenshot, EditWithoutASecondScreenshotSavesTheRestAndNoPicture) {
  startWithCreatedItem();
  ASSERT_EQ(browser->widgets()[0]->m_screenshots.size(), 1u);
  focusRowButton(0, 4);
  activate();
  EXPECT_EQ(log->texts(engine::LogLevel::Error), std::vector<std::string>{"Missing screenshot"});
  EXPECT_FALSE(log->contains("Adding screenshot"));
  deliver("ContentSaveListenerOnSuccess");
  deliverSearches();
  const auto& row = *browser->widgets()[0];
  EXPECT_EQ(row.m_title, "edit title");
  EXPECT_EQ(row.m_filenames, "level.dat,***edit file");
  EXPECT_TRUE(row.m_screenshots.empty());
  EXPECT_TRUE(row.m_thumbnails.empty());
}

}  // namespace
