// A console for the example screens that talk to the platform: the JVM under
// the JNI check with a test profile and data directory of its own, the real
// callback receiver driving the platform input and delivering the plugin's
// messages, the four console controllers attached, and helpers that read the
// GUI's last repaint as a user would see it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/host/jvm_host.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/kivo_game_object.h"
#include "tests/support/jvm_test.h"
#include "tests/support/plugin_shutdown.h"
#include "tests/support/temporary_folder.h"

class ExampleConsoleTest : public kivo::testing::JvmTest {
 protected:
  // Answers come at once unless a test's profile says otherwise.
  virtual std::string profile() const {
    return R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "strings": {"app_name": "Kivo Examples"}})";
  }

  // The JVM boots once per process and keeps this path; each case empties it
  // at its start and takes it away at its end.
  const std::filesystem::path& folder() const { return folder_.path(); }

  std::vector<std::string> systemProperties() const override {
    std::ofstream(folder() / "profile.json") << profile();
    return {"kivo.console.profile=" + (folder() / "profile.json").string(),
            "kivo.console.dataDir=" + (folder() / "data").string()};
  }

  void SetUp() override {
    JvmTest::SetUp();
    console::host::JvmHost::deliverMessagesTo(&engine);
    for (int device = 0; device < 4; ++device) kivo_ndk_attach_device(device);
    engine.createObject(KivoGameObject::OBJECT_NAME).addComponent<KivoGameObject>();
  }

  void TearDown() override {
    console::host::JvmHost::deliverMessagesTo(nullptr);
    // The plugin's services write the data directory from their own threads:
    // they end before the directory goes.
    kivo::testing::shutDownPlugin();
    JvmTest::TearDown();
  }

  void frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  // Down in one frame, released (seen as "up") in the next.
  void tap(int device, int button) {
    kivo_ndk_key_down(device, button);
    frame();
    kivo_ndk_key_up(device, button);
    frame();
  }
  void tapKeyboard(int key) {
    kivo_ndk_keyboard_key_down(key);
    frame();
    kivo_ndk_keyboard_key_up(key);
    frame();
  }

  // Steps frames, giving the console's Java threads a little real time each,
  // until `done` holds; at most `attempts` frames (ten seconds by default).
  bool frameUntil(const std::function<bool()>& done, int attempts = 2000) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frame();
    }
    return done();
  }
  void awaitPlugin() {
    ASSERT_TRUE(frameUntil([&] { return log->contains("KIVO Plugin Initialized."); })) << "the plugin never started";
  }

  // --- the last repaint ---
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    for (const auto& command : engine.gui().drawList().commands()) {
      if (command.kind == engine::GuiDrawCommand::Kind::Text) found.push_back(command.text);
    }
    return found;
  }
  std::optional<engine::GuiDrawCommand> textCommand(const std::string& text) {
    for (const auto& command : engine.gui().drawList().commands()) {
      if (command.kind == engine::GuiDrawCommand::Kind::Text && command.text == text) return command;
    }
    return std::nullopt;
  }
  // The colour of the background quad drawn under a control's caption.
  std::optional<glm::vec4> backgroundUnder(const std::string& caption) {
    const auto text = textCommand(caption);
    if (!text) return std::nullopt;
    std::optional<glm::vec4> found;
    for (const auto& command : engine.gui().drawList().commands()) {
      if (command.kind == engine::GuiDrawCommand::Kind::Quad && command.rect == text->rect) found = command.color;
    }
    return found;
  }
  // A press and release of the engine's left mouse button over a control's caption.
  void click(const std::string& caption) {
    const auto text = textCommand(caption);
    ASSERT_TRUE(text) << "not drawn: " << caption;
    // The engine's mouse counts from the bottom left, the GUI from the top left.
    const glm::vec2 at = text->rect.center();
    engine.input().setMousePosition({at.x, static_cast<float>(engine.screen().height()) - at.y});
    engine.input().setKey(engine::KeyCode::Mouse0, true);
    frame();
    engine.input().setKey(engine::KeyCode::Mouse0, false);
    frame();
  }

  std::shared_ptr<engine::CapturingLogSink> log = engine::Log::capture();
  engine::Engine engine;

 private:
  kivo::testing::TemporaryFolder folder_{"kivo-example-"};
};
