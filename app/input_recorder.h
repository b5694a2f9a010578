// Recording of a run: every input that reaches the console (the native
// library's feeds, the platform events) and the engine input (with the typed
// characters), written as an input script with the
// frame each change was fed before, so --script replays the run exactly.
// Written as it goes: each frame's lines reach the file before the frame runs.
#pragma once

#include <cstdio>
#include <string>

#include "app/input_script.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine_input.h"

namespace app {

class InputRecorder final : public engine::InputFeedObserver {
 public:
  // Opens the file, writes the header and starts observing both inputs.
  InputRecorder(const std::string& path, const ScriptHeader& header, engine::EngineInput& input);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // False once the file could not be opened or written (the reason is logged once).
  bool good() const { return good_; }
  // What is fed from now on is fed before this frame (counted from 1).
  void beginFrame(long frame) { frame_ = frame; }
  // This frame's feeding is over: its lines go to the file.
  void frameFed();
  // The run ends before `frame` runs: the recording quits there, and is closed.
  void finish(long frame);

  void joystickNamesFed(const std::vector<std::string>& names) override;
  void joystickAxisFed(int joystick, int axis, float value) override;
  void keyFed(int code, bool pressed) override;
  void mouseMoved(glm::vec2 position) override;
  void mouseScrolled(glm::vec2 delta) override;
  void characterTyped(char32_t character) override;
  // A platform event the script fed (pause, resume, menu, a plugin message, failing start-ups).
  void platformEventFed(const ScriptEvent& event);

 private:
  static constexpr int KivoDevices = 4;  // device ids 0 … 3

  static void consoleFed(void* recorder, const KivoNdkFeed* feed);
  void recordAttach(int device, const std::string& name);
  void record(ScriptEvent::Command command, std::vector<int> numbers, std::vector<float> values = {},
              std::vector<std::string> names = {});
  void put(const std::string& text);
  void stopObserving();

  std::string path_;
  engine::EngineInput* input_;
  std::FILE* file_ = nullptr;
  long frame_ = 1;
  bool good_ = true;
};

}  // namespace app
