// The recording library as seen by the platform tests, and the call sequence
// one refresh must make.
#include "tests/platform/recording_ndk_fixture.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/input/ndk_wrapper.h"

// Loads the recording library from a path, names that path to the platform input, and reaches the
// record through four functions looked up by name. Construct a RecordingNdk before the native call
// that should bind to it. The list from calls() can be compared with expectedRefreshCalls(), and
// the two operators let gtest match and print the entries.
bool operator==(const RecordedCall& a, const RecordedCall& b) {
  return a.entry == b.entry && a.first == b.first && a.second == b.second;
}

std::ostream& operator<<(std::ostream& out, const RecordedCall& call) {
  static const char* const names[] = {"getAxis",   "isPressed",    "isPressedDown",
                                      "isPressedUp", "clearButtonStates", "clearAxes",
                                      "clearButtons", "getKendroMouseInfo"};
  // An entry number outside 0 to 7 prints as "none" instead of reading past the table.
  const bool known = call.entry >= 0 && call.entry < 8;
  return out << (known ? names[call.entry] : "none") << "(" << call.first << ", " << call.second
             << ")";
}

RecordingNdk::RecordingNdk(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) throw std::runtime_error(std::string("cannot load ") + path);
  // Reached only after a successful load, so a bad path throws with the setting untouched; the 1
  // replaces a path set earlier.
  setenv(KivoSDK::NdkWrapper::LIBRARY_PATH_VARIABLE, path, 1);
  setAnswer_ = reinterpret_cast<decltype(setAnswer_)>(symbol("recording_ndk_set_answer"));
  callCount_ = reinterpret_cast<decltype(callCount_)>(symbol("recording_ndk_call_count"));
  call_ = reinterpret_cast<decltype(call_)>(symbol("recording_ndk_call"));
  reset_ = reinterpret_cast<decltype(reset_)>(symbol("recording_ndk_reset"));
}

void* RecordingNdk::symbol(const char* name) const {
  void* found = dlsym(handle_, name);
  if (found == nullptr) throw std::runtime_error(std::string("no ") + name);
  return found;
}

std::vector<RecordedCall> RecordingNdk::calls() const {
  std::vector<RecordedCall> out;
  for (int32_t i = 0; i < callCount(); ++i) out.push_back(call_(i));
  return out;
}

std::vector<RecordedCall> expectedRefreshCalls() {
  const int32_t axes[] = {0, 1, 11, 14, 17, 18};
  const int32_t buttons[] = {96, 99, 100, 97, 102, 103, 106, 107, 19, 20, 22, 21, 82};
  // Order counts, since vectors compare position by position. The list has 76 codes, with 70 in it
  // twice, and both occurrences are expected.
  std::vector<int32_t> keyboard;
  for (int32_t code = 29; code <= 54; ++code) keyboard.push_back(code);  // A … Z
  keyboard.insert(keyboard.end(), {57, 4, 73, 67, 115, 74, 55, 112, 20, 66, 70, 111, 76});
  for (int32_t code = 131; code <= 142; ++code) keyboard.push_back(code);  // F1 … F12
  keyboard.insert(keyboard.end(), {124, 21, 71, 113, 59, 69});
  for (int32_t code = 8; code <= 16; ++code) keyboard.push_back(code);  // 1 … 9
  keyboard.insert(keyboard.end(), {7, 56, 70, 75, 22, 72, 60, 62, 68, 19});

  std::vector<RecordedCall> calls;
  for (int32_t device = 0; device < 4; ++device) {
    for (int32_t axis : axes) calls.push_back({RECORDED_GET_AXIS, device, axis});
    // A device is asked for all 13 buttons in one state before the next state: 4 × (6 + 3 × 13) =
    // 180 calls.
    for (int32_t entry : {RECORDED_IS_PRESSED, RECORDED_IS_PRESSED_DOWN, RECORDED_IS_PRESSED_UP}) {
      for (int32_t button : buttons) calls.push_back({entry, device, button});
    }
  }
  // Here the nesting is reversed, with three states per code before the next code: 76 × 3 = 228,
  // which brings the total to 408.
  for (int32_t code : keyboard) {
    for (int32_t entry : {RECORDED_IS_PRESSED, RECORDED_IS_PRESSED_DOWN, RECORDED_IS_PRESSED_UP}) {
      calls.push_back({entry, 0, code});
    }
  }
  return calls;
}
