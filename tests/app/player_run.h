// Runs kivo-player as a user would and gathers what it left: exit code,
// printed text, log, state dump.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/texture.h"
#include "tests/support/process_folder.h"

namespace app_test {

struct PlayerRun {
  int exitCode = -1;
  std::string output;
};

// The running case's full name as one file name: the "/" of a parameterised
// case's name would make folders of it.
inline std::string caseFileName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

// The test's folder for scripts, logs, dumps and screenshots, emptied at every
// ask: a test that runs the program several times starts each run afresh.
inline std::filesystem::path workFolder() {
  const auto folder = kivo::testing::processFolder("kivo-player-test-" + caseFileName() + ".");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  return folder;
}

// Every run boots the console's JVM: under the JNI check, whose problems fail the run.
inline constexpr const char* CheckJni = "--check-jni";

// The data home of this test's runs: never the user's own, and never another
// test's, so what one test's runs store (a best score) cannot reach another's.
inline std::filesystem::path testDataHomeFolder() {
  return kivo::testing::processFolder("kivo-player-data-home-" + caseFileName() + ".");
}

// The console's default data directory of test runs.
inline std::string testDataHome() { return "XDG_DATA_HOME=" + testDataHomeFolder().string(); }

// A shell command line, its output and error output gathered together.
inline PlayerRun runCommand(const std::string& commandLine) {
  PlayerRun run;
  const std::string command = commandLine + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The shell words that start kivo-player as the tests do, through LAUNCHER
// (such as a display server's wrapper) when one is given.
inline std::string playerCommand(const std::string& arguments, const std::string& launcher = "") {
  return launcher + " env " + testDataHome() + " " + std::string(KIVO_PLAYER_PATH) + " " + CheckJni + " " + arguments;
}

// ENVIRONMENT: assignments like "NAME=value" placed before the command.
inline PlayerRun runPlayer(const std::string& arguments, const std::string& environment = "") {
  return runCommand(environment + " " + playerCommand(arguments));
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A script line that writes a screenshot at the given time.
inline std::string screenshotAt(const std::string& when, const std::filesystem::path& file) {
  return when + " screenshot " + file.string() + "\n";
}

// The scene names of the "Loaded scene" lines of a log, in order.
inline std::vector<std::string> scenesLoaded(const std::string& log) {
  std::vector<std::string> scenes;
  const std::string marker = "Loaded scene '";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    const size_t start = at + marker.size();
    scenes.push_back(log.substr(start, log.find('\'', start) - start));
  }
  return scenes;
}

// A screenshot kivo-player wrote (rows bottom first).
inline engine::Texture2D readPicture(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D picture(1, 1);
  EXPECT_TRUE(picture.loadImage(png)) << path;
  return picture;
}

inline nlohmann::json readJson(const std::filesystem::path& path) { return nlohmann::json::parse(readText(path)); }

// The published fields of the first component of this type in a state dump.
inline nlohmann::json componentFields(const nlohmann::json& dump, const std::string& type) {
  for (const auto& object : dump["objects"]) {
    for (const auto& component : object["components"]) {
      if (component["type"] == type) return component["fields"];
    }
  }
  return nullptr;
}

inline const nlohmann::json* object(const nlohmann::json& dump, const std::string& name) {
  for (const auto& each : dump["objects"]) {
    if (each["name"] == name) return &each;
  }
  return nullptr;
}

}  // namespace app_test
