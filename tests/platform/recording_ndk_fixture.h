// Points the platform input at a recording stand-in of the native input
// library and gives the test its record of calls and the answers it gives.
#pragma once

#include <ostream>
#include <vector>

#include "tests/platform/fake_ndk/recording_ndk.h"

bool operator==(const RecordedCall& a, const RecordedCall& b);
std::ostream& operator<<(std::ostream& out, const RecordedCall& call);

class RecordingNdk {
 public:
  // Loads the library at path and names it in the platform input's setting;
  // the platform input binds it at its first native call.
  explicit RecordingNdk(const char* path);

  void setAnswer(RecordingAnswer answer) const { setAnswer_(answer); }
  int32_t callCount() const { return callCount_(); }
  std::vector<RecordedCall> calls() const;
  void reset() const { reset_(); }

 private:
  void* symbol(const char* name) const;

  void* handle_;
  decltype(&recording_ndk_set_answer) setAnswer_;
  decltype(&recording_ndk_call_count) callCount_;
  decltype(&recording_ndk_call) call_;
  decltype(&recording_ndk_reset) reset_;
};

// The 408 calls of one refresh: four devices, then the keyboard of device 0.
std::vector<RecordedCall> expectedRefreshCalls();
