// Community content items through the system's wrappers against the console's
// real content service: an item made, saved, found, published, rated, flagged
// and read back with its file and screenshot; the service's refusals with
// their codes; wrappers and item calls without their Java object; database
// paths SQLite cannot open; a catalogue that is the installed database; every
// acknowledged save kept through a SIGKILL in the middle of a stream of saves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/bitmap.h"
#include "content/input_stream.h"
#include "content/kivo_content.h"
#include "content/kivo_mod.h"
#include "content/kivo_mod_screenshot.h"
#include "content/output_stream.h"
#include "content/texture_bitmap_conversion.h"
#include "engine/log.h"
#include "tests/content/content_console.h"

namespace {

using kivo::testing::ContentConsole;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using tv::kivo::console::api::content::KivoContent;
using tv::kivo::console::api::content::KivoMod;
using tv::kivo::sdk::KivoEnginePlugin;
using Items = std::vector<std::unique_ptr<KivoMod>>;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

engine::Texture2D picture() {
  engine::Texture2D texture(16, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) texture.setPixel(x, y, {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 32), 200, 255});
  }
  return texture;
}

class ContentService : public ::testing::Test {
 protected:
  void TearDown() override {
    console::host::JvmOutput::flush();
    EXPECT_THAT(console::host::JvmOutput::jniProblems(), IsEmpty());
  }

  // Saves a new item of this console's user with a title, a file and a screenshot.
  void saveItem(const std::string& title) {
    console.inCall([&] {
      auto service = KivoEnginePlugin::getKivoContent();
      ASSERT_NE(service, nullptr);
      auto item = service->create();
      ASSERT_NE(item, nullptr);
      auto editor = item->edit();
      ASSERT_NE(editor, nullptr);
      editor->setTitle(title);
      editor->setCategory("level");
      editor->setDescription("This is my custom level");
      editor->setMetadata("difficulty=4;theme=space");
      editor->addTag("space");
      editor->addTag("king of the hill");
      auto file = editor->newFile("level.dat");
      ASSERT_NE(file, nullptr);
      file->write(bytesOf("Hello World"));
      file->close();
      file->Dispose();
      auto screenshot = content::textureToBitmap(picture());
      editor->addScreenshot(screenshot.get());
      KivoEnginePlugin::saveKivoMod(*item, *editor);
      editor->Dispose();
      item->Dispose();
      service->Dispose();
    });
    EXPECT_EQ(console.awaitMessage("ContentSaveListenerOnSuccess"), "");
  }

  Items installed() {
    console.inCall([] { KivoEnginePlugin::getKivoContentInstalled(); });
    console.awaitMessage("ContentInstalledSearchListenerOnResults");
    auto found = console.inCall([] { return KivoEnginePlugin::getKivoContentInstalledResults(); });
    return found ? std::move(*found) : Items();
  }

  Items published(KivoContent::SortMethod order) {
    console.inCall([order] { KivoEnginePlugin::getKivoContentPublished(order); });
    console.awaitMessage("ContentPublishedSearchListenerOnResults");
    auto found = console.inCall([] { return KivoEnginePlugin::getKivoContentPublishedResults(); });
    return found ? std::move(*found) : Items();
  }

  ContentConsole console;
};

TEST_F(ContentService, AnItemIsSavedFoundPublishedRatedAndFlagged) {
  console.start();
  saveItem("Custom Level");

  Items mine = installed();
  ASSERT_EQ(mine.size(), 1u);
  KivoMod& item = *mine[0];
  console.inCall([&] {
    EXPECT_EQ(item.getTitle(), "Custom Level");
    EXPECT_EQ(item.getCategory(), "level");
    EXPECT_EQ(item.getDescription(), "This is my custom level");
    EXPECT_EQ(item.getMetaData(), "difficulty=4;theme=space");
    EXPECT_EQ(item.getTags(), (std::vector<std::string>{"space", "king of the hill"}));
    EXPECT_EQ(item.getFilenames(), (std::vector<std::string>{"level.dat"}));
    EXPECT_TRUE(item.isInstalled());
    EXPECT_FALSE(item.isPublished());
    EXPECT_EQ(item.getUserRating(), std::nullopt);

    auto file = item.openFile("level.dat");
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> buffer(100, 0);
    ASSERT_EQ(file->read(buffer), 11);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 11), "Hello World");
    file->close();
    file->Dispose();

    auto screenshots = item.getScreenshots();
    ASSERT_TRUE(screenshots.has_value());
    ASSERT_EQ(screenshots->size(), 1u);
    auto image = (*screenshots)[0]->getImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(content::bitmapToTexture(*image)->pixels(), picture().pixels());
    auto thumbnail = (*screenshots)[0]->getThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(content::bitmapToTexture(*thumbnail)->width(), 16);
    KivoEnginePlugin::contentPublish(item);
  });
  console.awaitMessage("ContentPublishListenerOnSuccess");

  // The newest item leads the catalogue by creation; the seeded ones follow.
  Items catalogue = published(KivoContent::SortMethod::CreatedAt);
  ASSERT_GT(catalogue.size(), 30u);
  KivoMod& listed = *catalogue[0];
  console.inCall([&] {
    EXPECT_EQ(listed.getTitle(), "Custom Level");
    EXPECT_TRUE(listed.isPublished());
    EXPECT_TRUE(listed.isInstalled());
    listed.rate();
    listed.flag();
    listed.flag();
  });
  EXPECT_THAT(console.awaitMessage("DebugLogError"), HasSubstr("already flagged"));
  console.inCall([&] {
    EXPECT_EQ(listed.getUserRating(), 4.0f);
    EXPECT_EQ(listed.getRatingCount(), 1);
    EXPECT_TRUE(listed.isFlagged());
  });

  // By rating, the averages never rise down the list.
  Items byRating = published(KivoContent::SortMethod::Rating);
  console.inCall([&] {
    for (size_t i = 1; i < byRating.size(); ++i) {
      EXPECT_GE(byRating[i - 1]->getRatingAverage(), byRating[i]->getRatingAverage()) << i;
    }
  });
}

TEST_F(ContentService, RefusalsCarryTheirCodeAndReason) {
  console.start(console.copyOfSeededCatalogue());
  console.inCall([] {
    auto service = KivoEnginePlugin::getKivoContent();
    auto draft = service->create();
    KivoEnginePlugin::contentPublish(*draft);
    KivoEnginePlugin::contentDelete(*draft);
    auto editor = draft->edit();
    KivoEnginePlugin::saveKivoMod(*draft, *editor);
  });
  EXPECT_EQ(console.awaitMessage("ContentPublishListenerOnError"),
            R"({"code":2,"reason":"The item has never been saved on this console"})");
  EXPECT_EQ(console.awaitMessage("ContentDeleteListenerOnDeleteFailed"),
            R"({"code":5,"reason":"The item is not installed on this console"})");
  EXPECT_EQ(console.awaitMessage("ContentSaveListenerOnError"), R"({"code":7,"reason":"An item needs a title"})");

  // Another creator's item can be downloaded, but not unpublished from here.
  Items catalogue = published(KivoContent::SortMethod::Rating);
  ASSERT_FALSE(catalogue.empty());
  console.inCall([&] { KivoEnginePlugin::contentUnpublish(*catalogue[0]); });
  EXPECT_EQ(console.awaitMessage("ContentUnpublishListenerOnError"), R"({"code":3,"reason":"Only the item's creator can do this"})");
  console.inCall([&] { KivoEnginePlugin::contentDownload(*catalogue[0]); });
  std::vector<std::string> progress;
  for (int step = 0; step < 5; ++step) progress.push_back(console.awaitMessage("ContentDownloadListenerOnProgress"));
  EXPECT_THAT(progress, ElementsAre(R"({"progress":0})", R"({"progress":25})", R"({"progress":50})", R"({"progress":75})",
                                    R"({"progress":100})"));
  console.awaitMessage("ContentDownloadListenerOnComplete");
  EXPECT_TRUE(console.inCall([&] { return catalogue[0]->isInstalled(); }));
  EXPECT_EQ(installed().size(), 1u);
}

TEST_F(ContentService, WrappersWithoutTheirJavaObjectAnswerFailureValues) {
  ASSERT_TRUE(console::host::JvmHost::boot(console.settings()));
  auto log = engine::Log::capture();
  console.inCall([] {
    KivoMod none(nullptr);
    EXPECT_EQ(none.getTags(), std::vector<std::string>());
    EXPECT_EQ(none.getTitle(), std::nullopt);
    EXPECT_EQ(none.getUserRating(), 0.0f);
    EXPECT_FALSE(none.isPublished());
    KivoMod::Editor editor(nullptr);
    editor.addScreenshot(nullptr);
    EXPECT_EQ(KivoEnginePlugin::getKivoContent(), nullptr) << "the service is not up before the plugin starts";
  });
  EXPECT_EQ(log->texts(engine::LogLevel::Error),
            (std::vector<std::string>{"_instance is not initialized", "_instance is not initialized",
                                      "_instance is not initialized", "_instance is not initialized",
                                      "_instance is not initialized", "GetKivoContent returned null"}));
}

TEST_F(ContentService, ItemCallsWithoutTheirJavaObjectNeverReachTheService) {
  console.start();
  console.inCall([] {
    KivoMod none(nullptr);
    KivoMod::Editor noEditor(nullptr);
    KivoEnginePlugin::contentDelete(none);
    KivoEnginePlugin::contentDownload(none);
    KivoEnginePlugin::contentPublish(none);
    KivoEnginePlugin::contentUnpublish(none);
    KivoEnginePlugin::saveKivoMod(none, noEditor);
    EXPECT_EQ(KivoEnginePlugin::getFloat(nullptr), 0.0f);
  });
  // The service answers in calling order: a refusal of any of them would come first.
  EXPECT_THAT(installed(), IsEmpty());
  for (const auto& message : console.receiver->messages) {
    EXPECT_THAT(message.name, ::testing::Not(::testing::AnyOf(HasSubstr("Error"), HasSubstr("Fail")))) << message.payload;
  }
}

// The service announces itself with its databases' files checked but not
// opened: a game that never asks for community content loads no SQLite for
// it. The first search opens the database it reads.
TEST_F(ContentService, TheDatabasesOpenAtTheFirstOperationThatNeedsThem) {
  const auto sqliteLoaded = [] {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
      if (line.find("libsqlitejdbc") != std::string::npos) return true;
    }
    return false;
  };
  // What is loaded stays loaded: seen only in a process of its own, as ctest runs each case.
  if (sqliteLoaded()) GTEST_SKIP() << "an earlier case of this process loaded SQLite";
  const auto installedDatabase = console.folder() / "data" / "content.db";
  console.start();
  EXPECT_TRUE(console.inCall([] {
    auto service = KivoEnginePlugin::getKivoContent();
    const bool ready = service && service->isAvailable() && service->isInitialized();
    if (service) service->Dispose();
    return ready;
  }));
  EXPECT_FALSE(std::filesystem::exists(installedDatabase));
  EXPECT_FALSE(sqliteLoaded());
  EXPECT_THAT(installed(), IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(installedDatabase));
  EXPECT_TRUE(sqliteLoaded());
}

// A database path that SQLite cannot open is refused before it reaches the
// driver, whose failed native open makes a JNI call with its exception
// pending (the JNI check of the fixture fails on it); once the path is free
// the service starts.
TEST_F(ContentService, DatabasePathsSqliteCannotOpenAreReportedWithoutReachingTheDriver) {
  const auto data = console.folder() / "data";
  struct Case {
    std::filesystem::path blocked;
    std::function<void()> use;
    std::string error;
  };
  const auto startContent = [&] { console.startPlugin(); };
  const auto putGameData = [&] { console.inCall([] { KivoEnginePlugin::putGameData("key", "value"); }); };
  const Case cases[] = {
      {data / "content.db", startContent, "The community content service did not start: "},
      {console.folder() / "community.db", startContent, "The community content service did not start: "},
      {data / "games" / "tv.kivo.game" / "game-data.db", putGameData, "Writing game data failed: "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.blocked.string());
    std::filesystem::create_directories(test.blocked);  // a folder where the database would be
    test.use();
    EXPECT_EQ(console.awaitMessage("DebugLogError"), test.error + "'" + test.blocked.string() + "' is not a regular file");
    console.inCall([] { KivoEnginePlugin::shutdown(); });
    std::filesystem::remove(test.blocked);
  }
  console.start();
  putGameData();
  EXPECT_EQ(console.inCall([] { return KivoEnginePlugin::getGameData("key"); }), "value");
}

// A community catalogue that is the console's own database of installed
// items, however it is named, refuses the service's start: the catalogue's
// items would all be listed as installed. Named apart, the service starts.
TEST_F(ContentService, ACatalogueThatIsTheInstalledDatabaseRefusesTheStart) {
  const auto data = console.folder() / "data";
  const auto installedDatabase = data / "content.db";
  const auto makeInstalled = [&] {
    std::filesystem::create_directories(data);
    std::ofstream(installedDatabase).flush();
  };
  struct Case {
    std::string name;
    std::filesystem::path catalogue;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"the same path, no file yet", installedDatabase, [] {}},
      {"another spelling, no file yet", data / ".." / "data" / "." / "content.db", [] {}},
      {"a linked folder, no file yet", console.folder() / "alias" / "content.db",
       [&] {
         std::filesystem::create_directories(data);
         std::filesystem::create_directory_symlink(data, console.folder() / "alias");
       }},
      {"a hard link to the file", console.folder() / "linked.db",
       [&] {
         makeInstalled();
         std::filesystem::create_hard_link(installedDatabase, console.folder() / "linked.db");
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    test.before();
    console.startPlugin(test.catalogue.string());
    EXPECT_EQ(console.awaitMessage("DebugLogError"),
              "The community content service did not start: the community catalogue '" + test.catalogue.string() +
                  "' is the console's own database of installed items");
    console.inCall([] { KivoEnginePlugin::shutdown(); });
    for (const auto& made : {installedDatabase, console.folder() / "alias", console.folder() / "linked.db"}) {
      std::filesystem::remove(made);
    }
  }
  console.start();
  EXPECT_THAT(installed(), IsEmpty());
}

// A console that saves item 0, 1, … and acknowledges each on FD once the
// service has answered its save. Never returns.
[[noreturn]] void saveUntilKilled(ContentConsole& console, int fd) {
  console.start();
  for (int i = 0;; ++i) {
    console.inCall([i] {
      auto service = KivoEnginePlugin::getKivoContent();
      auto item = service->create();
      auto editor = item->edit();
      editor->setTitle("Item " + std::to_string(i));
      auto file = editor->newFile("data.bin");
      file->write(std::vector<uint8_t>(4096, static_cast<uint8_t>(i)));
      file->close();
      KivoEnginePlugin::saveKivoMod(*item, *editor);
    });
    if (!console.awaitMessage("ContentSaveListenerOnSuccess").empty()) _exit(4);
    if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
  }
}

TEST_F(ContentService, EveryAcknowledgedSaveSurvivesAKillInTheMiddleOfAStream) {
  // A forked child keeps none of the JVM's threads: the saver must boot its own.
  if (console::host::JvmHost::env() != nullptr) GTEST_SKIP() << "an earlier case of this process booted the JVM";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t saver = fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    close(pipeEnds[0]);
    saveUntilKilled(console, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  int acknowledged = -1;
  int next = 0;
  while (acknowledged < 40 && read(pipeEnds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) {
    acknowledged = next;
  }
  ASSERT_EQ(kill(saver, SIGKILL), 0);
  while (read(pipeEnds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) acknowledged = next;
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(saver, &status, 0), saver);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the console ended by itself: " << status;
  ASSERT_GE(acknowledged, 40);

  console.start();
  Items kept = installed();
  std::set<std::string> titles;
  console.inCall([&] {
    for (auto& item : kept) {
      titles.insert(item->getTitle().value_or(""));
      // No half-written item: every file is whole.
      auto file = item->openFile("data.bin");
      ASSERT_NE(file, nullptr);
      std::vector<uint8_t> buffer(8192, 0);
      EXPECT_EQ(file->read(buffer), 4096);
      file->Dispose();
    }
  });
  for (int i = 0; i <= acknowledged; ++i) EXPECT_TRUE(titles.count("Item " + std::to_string(i))) << "save " << i << " was lost";
  EXPECT_LE(titles.size(), static_cast<size_t>(acknowledged) + 2);

  jclass service = console::host::JvmHost::env()->FindClass("tv/kivo/console/api/content/ContentService");
  jmethodID check = console::host::JvmHost::env()->GetStaticMethodID(service, "integrityCheck", "()Ljava/lang/String;");
  auto answer = static_cast<jstring>(console::host::JvmHost::env()->CallStaticObjectMethod(service, check));
  ASSERT_FALSE(console::host::JvmHost::env()->ExceptionCheck());
  ASSERT_NE(answer, nullptr);
  const char* text = console::host::JvmHost::env()->GetStringUTFChars(answer, nullptr);
  EXPECT_STREQ(text, "ok, ok");
  console::host::JvmHost::env()->ReleaseStringUTFChars(answer, text);
}

}  // namespace
