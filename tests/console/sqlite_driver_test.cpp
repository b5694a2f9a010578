// The SQLite driver as the console's JVM loads it: from the folder its native
// library is installed in, without sweeping the system's temp folder for
// stale copies of itself and without a child process probing the platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/java_text.h"
#include "engine/system_call.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"
#include "tests/support/process_folder.h"

namespace {

using tv::kivo::sdk::KivoEnginePlugin;

std::filesystem::path folder() { return kivo::testing::processFolder("kivo-sqlite-driver-"); }
std::filesystem::path tempFolder() { return folder() / "tmp"; }

// The names of this process's threads, as the kernel has them.
std::vector<std::string> threadNames() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    names.push_back(name);
  }
  return names;
}

class SqliteDriverTest : public kivo::testing::JvmTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tempFolder());
    JvmTest::SetUp();
  }

  std::vector<std::string> systemProperties() const override {
    return {"java.io.tmpdir=" + tempFolder().string(), "kivo.console.dataDir=" + (folder() / "data").string(),
            "kivo.app.id=tv.kivo.test"};
  }

  // The driver's version, as it names the copies of itself it unpacks.
  std::string driverVersion() {
    jclass loader = env->FindClass("org/sqlite/SQLiteJDBCLoader");
    jmethodID version = loader == nullptr ? nullptr : env->GetStaticMethodID(loader, "getVersion", "()Ljava/lang/String;");
    auto text = version == nullptr ? nullptr : static_cast<jstring>(env->CallStaticObjectMethod(loader, version));
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
    std::string result = text == nullptr ? "" : engine::readJavaString(env, text);
    if (text != nullptr) env->DeleteLocalRef(text);
    if (loader != nullptr) env->DeleteLocalRef(loader);
    return result;
  }
};

TEST_F(SqliteDriverTest, LoadingLeavesTheTempFolderAloneAndStartsNoProcess) {
  const std::string version = driverVersion();
  ASSERT_FALSE(version.empty());
  // What a driver that unpacks itself leaves behind, and its sweep deletes.
  const auto stale = tempFolder() / ("sqlite-" + version + "-0-libsqlitejdbc.so");
  std::ofstream(stale) << "stale";
  {
    // The game-data store is the first database this JVM opens.
    engine::SystemCall call;
    KivoEnginePlugin::putGameData("key", "value");
    EXPECT_EQ(KivoEnginePlugin::getGameData("key"), std::optional<std::string>("value"));
  }
  EXPECT_TRUE(std::filesystem::exists(stale)) << "the driver swept the system's temp folder";
  // The JDK starts this thread with the first child process.
  EXPECT_THAT(threadNames(), ::testing::Not(::testing::Contains("process reaper")));
}

}  // namespace
