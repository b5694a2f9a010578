// Turning fed input into script lines, and writing them frame by frame.
#include "app/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/utf8.h"

namespace app {

using Command = ScriptEvent::Command;

namespace {

// Written as the run goes, so it cannot be replaced whole at the end; a
// symbolic link planted at its name is not followed.
std::FILE* openForWriting(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, and O_TRUNC
  // empties an earlier recording of that name. Once fdopen succeeds the stream owns the
  // descriptor, so only its failure needs a separate close.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "w");
  if (file == nullptr) close(descriptor);
  return file;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const ScriptHeader& header, engine::EngineInput& input)
    : path_(path), input_(&input), file_(openForWriting(path)) {
  if (file_ == nullptr) {
    good_ = false;
    engine::Log::error("Cannot write the recording to '{0}'", path_);
    return;
  }
  put("# kivo-player recording: replay it with --script\n" + formatScriptHeader(header));
  // Devices attached before the recording began (the autopilot's) are its first lines.
  for (int device = 0; device < KivoDevices; ++device) {
    // The first call only asks for the length, and a negative one skips the id. The buffer has one
    // byte more for the terminating zero, which the resize cuts off again: a 3-byte name is read
    // into 4 bytes.
    const int32_t length = kivo_ndk_device_name(device, nullptr, 0);
    if (length < 0) continue;
    std::string name(static_cast<size_t>(length) + 1, '\0');
    kivo_ndk_device_name(device, name.data(), length + 1);
    name.resize(static_cast<size_t>(length));
    recordAttach(device, name);
  }
  frameFed();
  // Observing starts after the header and the attach lines are written, so whatever is fed next
  // comes after them in the file.
  input.setFeedObserver(this);
  kivo_ndk_set_feed_observer(&InputRecorder::consoleFed, this);
}

InputRecorder::~InputRecorder() {
  stopObserving();
  if (file_ != nullptr) std::fclose(file_);
}

// input_ doubles as the mark that observing is still on: a second call, such as the destructor's
// after finish(), returns at once.
void InputRecorder::stopObserving() {
  if (input_ == nullptr) return;
  input_->setFeedObserver(nullptr);
  kivo_ndk_set_feed_observer(nullptr, nullptr);
  input_ = nullptr;
}

// After the first failure good_ stays false, so later lines are dropped and the error is not
// logged again.
void InputRecorder::put(const std::string& text) {
  if (!good_) return;
  if (std::fputs(text.c_str(), file_) < 0) {
    good_ = false;
    engine::Log::error("Cannot write the recording to '{0}'", path_);
  }
}

// fputs may only fill the stream's buffer; the flush hands the lines to the system, so they
// outlive a crash in the frame that follows. A full disk may show up only here.
void InputRecorder::frameFed() {
  if (good_ && std::fflush(file_) != 0) {
    good_ = false;
    engine::Log::error("Cannot write the recording to '{0}'", path_);
  }
}

// Observing stops first so that nothing can follow the quit line. The result of fclose counts too,
// as it can report a late write error, and clearing file_ keeps the destructor from closing the
// stream twice.
void InputRecorder::finish(long frame) {
  stopObserving();
  beginFrame(frame);
  record(Command::Quit, {});
  frameFed();
  if (file_ != nullptr && std::fclose(file_) != 0 && good_) {
    good_ = false;
    engine::Log::error("Cannot write the recording to '{0}'", path_);
  }
  file_ = nullptr;
}

// Numbers, values and names must come in the order of the command's argument letters in the
// script's command table, because formatScriptEvent takes them from there by position.
void InputRecorder::record(Command command, std::vector<int> numbers, std::vector<float> values,
                           std::vector<std::string> names) {
  put(formatScriptEvent(
      ScriptEvent::atFrame(frame_, command, std::move(numbers), std::move(values), std::move(names))));
}

// An unnamed device leaves the name out, and on replay an attach without a name takes the unnamed
// call again.
void InputRecorder::recordAttach(int device, const std::string& name) {
  if (name.empty()) {
    record(Command::Attach, {device});
  } else {
    record(Command::Attach, {device}, {}, {name});
  }
}

// The library hands back the pointer given at registration, which is this recorder.
void InputRecorder::consoleFed(void* recorder, const KivoNdkFeed* feed) {
  auto& self = *static_cast<InputRecorder*>(recorder);
  switch (feed->kind) {
    case KIVO_NDK_FEED_ATTACH: self.recordAttach(feed->deviceId, feed->name == nullptr ? "" : feed->name); break;
    case KIVO_NDK_FEED_DETACH: self.record(Command::Detach, {feed->deviceId}); break;
    case KIVO_NDK_FEED_AXIS: self.record(Command::Axis, {feed->deviceId, feed->code}, {feed->axisValue}); break;
    case KIVO_NDK_FEED_KEY_DOWN: self.record(Command::Down, {feed->deviceId, feed->code}); break;
    case KIVO_NDK_FEED_KEY_UP: self.record(Command::Up, {feed->deviceId, feed->code}); break;
    case KIVO_NDK_FEED_KEYBOARD_KEY_DOWN: self.record(Command::KeyboardDown, {feed->code}); break;
    case KIVO_NDK_FEED_KEYBOARD_KEY_UP: self.record(Command::KeyboardUp, {feed->code}); break;
    case KIVO_NDK_FEED_MOUSE_WORD: self.record(Command::MouseWord, {feed->code, feed->mouseWord}); break;
  }
}

void InputRecorder::joystickNamesFed(const std::vector<std::string>& names) {
  record(Command::JoystickNames, {}, {}, names);
}

void InputRecorder::joystickAxisFed(int joystick, int axis, float value) {
  record(Command::JoystickAxis, {joystick, axis}, {value});
}

void InputRecorder::keyFed(int code, bool pressed) {
  constexpr int MouseButtons = 7;
  // Mouse buttons share the key code space, so Mouse0 + 2 is written as button 2, and the replay
  // adds Mouse0 again. Other codes are written unchanged.
  if (code >= engine::KeyCode::Mouse0 && code < engine::KeyCode::Mouse0 + MouseButtons) {
    record(pressed ? Command::MouseDown : Command::MouseUp, {code - engine::KeyCode::Mouse0});
  } else {
    record(pressed ? Command::KeyDown : Command::KeyUp, {code});
  }
}

void InputRecorder::mouseMoved(glm::vec2 position) { record(Command::MouseMove, {}, {position.x, position.y}); }

void InputRecorder::mouseScrolled(glm::vec2 delta) { record(Command::MouseScroll, {}, {delta.x, delta.y}); }

void InputRecorder::characterTyped(char32_t character) {
  std::string text;
  engine::appendUtf8(text, character);
  record(Command::Type, {}, {}, {text});
}

// This is called directly rather than through an observer, so it needs its own check to stay
// silent after finish().
void InputRecorder::platformEventFed(const ScriptEvent& event) {
  if (input_ != nullptr) record(event.command, event.numbers, event.values, event.names);
}

}  // namespace app
