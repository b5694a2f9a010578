// The community content browser driven through real frames against the
// console's real content service: the focus map over the fixed buttons and
// the rows, the P-release latch, greyed-out buttons, the rows' texts and the
// status and results lines. The service's messages reach the browser through
// the SDK's listener registries, as the callback receiver hands them on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "console/ndk/kivo_ndk_feed.h"
#include "content/kivo_community_content.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/input/kivo_controller.h"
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

KivoSDK::KivoModList listOf(std::optional<std::vector<std::unique_ptr<tv::kivo::console::api::content::KivoMod>>> items) {
  if (!items) return nullptr;
  auto list = std::make_shared<std::vector<std::shared_ptr<tv::kivo::console::api::content::KivoMod>>>();
  for (auto& item : *items) list->push_back(std::move(item));
  return list;
}

int countOf(const std::string& payload) {
  const auto at = payload.find("\"count\":");
  return at == std::string::npos ? -1 : std::stoi(payload.substr(at + 8));
}

class CommunityContentBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    console.start();
    console.engine.addFrameStartHook([] {
      KivoSDK::KivoInput::UpdateInputFrame();
      KivoSDK::KivoInput::ClearButtonStates();
    });
    kivo_ndk_attach_device(0);
    engine::SceneObject& object = console.engine.createObject("CommunityContent");
    object.setActive(false);
    browser = &object.addComponent<KivoCommunityContent>();
    browser->m_textureScreenshots = {picture(200), picture(40)};
    console.inCall([&] { object.setActive(true); });
  }

  void TearDown() override {
    console::host::JvmOutput::flush();
    EXPECT_THAT(console::host::JvmOutput::jniProblems(), IsEmpty());
    std::filesystem::remove_all(console.folder());
  }

  // Hands a message of the service to the registries, as the receiver does.
  void hand(const std::string& name, const std::string& payload = "") {
    console.inCall([&] {
      using KivoSDK::EmptyEntries;
      if (name == "ContentInitListenerOnInitialized") {
        KivoSDK::getContentInitializedListeners().walk(EmptyEntries::Skip,
                                                       [](auto& l) { l.ContentInitializedOnInitialized(); });
      } else if (name == "ContentSaveListenerOnSuccess") {
        KivoSDK::getContentSaveListeners().walk(EmptyEntries::Skip, [](auto& l) { l.ContentSaveOnSuccess(nullptr); });
      } else if (name == "ContentInstalledSearchListenerOnResults") {
        const auto list = listOf(KivoEnginePlugin::getKivoContentInstalledResults());
        KivoSDK::getContentInstalledSearchListeners().walk(
            EmptyEntries::Skip, [&](auto& l) { l.ContentInstalledSearchOnResults(list, countOf(payload)); });
      } else if (name == "ContentPublishedSearchListenerOnResults") {
        const auto list = listOf(KivoEnginePlugin::getKivoContentPublishedResults());
        KivoSDK::getContentPublishedSearchListeners().walk(
            EmptyEntries::Skip, [&](auto& l) { l.ContentPublishedSearchOnResults(list, countOf(payload)); });
      } else {
        ADD_FAILURE() << "no delivery for " << name;
      }
    });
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
  ContentConsole console{"community-content-browser-" + std::to_string(getpid())};
  KivoCommunityContent* browser = nullptr;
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

}  // namespace
