// Binding of the native input library: a missing library or entry point
// reaches the caller, the refresh keeps what it wrote and frees its lock, and
// the next call binds again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "platform/input/kivo_input.h"
#include "platform/input/ndk_wrapper.h"
#include "tests/platform/recording_ndk_fixture.h"

namespace {

using KivoSDK::KivoInput;
using KivoSDK::NdkBindError;
using KivoSDK::NdkWrapper;
using ::testing::HasSubstr;

float answerOne(RecordedCall, int32_t) { return 1.0f; }

// Runs a query on another thread, so a lock left taken fails the test
// instead of hanging it.
template <class Query>
auto answerFromAnotherThread(Query query) {
  auto answer = std::make_shared<std::promise<decltype(query())>>();
  auto future = answer->get_future();
  std::thread([answer, query] { answer->set_value(query()); }).detach();
  if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Every later query would block as well: end the test program here.
    std::fputs("the lock of the platform input is still taken\n", stderr);
    std::_Exit(EXIT_FAILURE);
  }
  return future.get();
}

TEST(NdkBinding, MissingLibraryRaisesToEveryCallerUntilItCanBeLoaded) {
  const char* missing = "/nonexistent/lib-kivo-ndk.so";
  setenv(NdkWrapper::LIBRARY_PATH_VARIABLE, missing, 1);
  const std::function<void()> calls[] = {
      [] { KivoInput::UpdateInputFrame(); },
      [] { KivoInput::ClearButtonStates(); },
      [] { KivoInput::ClearAxes(); },
      [] { KivoInput::ClearButtons(); },
      [] { KivoInput::GetKendroMouseInfo(0); },
      [] { NdkWrapper::getAxis(0, 0); },
      [] { NdkWrapper::isPressed(0, 96); },
      [] { NdkWrapper::isPressedDown(0, 96); },
      [] { NdkWrapper::isPressedUp(0, 96); },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    try {
      calls[i]();
      ADD_FAILURE() << "no error";
    } catch (const NdkBindError& error) {
      EXPECT_THAT(error.what(), HasSubstr(missing));
    }
  }
  // Queries read the copy only and stay neutral.
  EXPECT_FALSE(answerFromAnotherThread([] { return KivoInput::GetButton(0, 96); }));
  EXPECT_EQ(KivoInput::GetAxis(0, 0), 0.0f);

  const RecordingNdk ndk(RECORDING_NDK_PATH);  // now the setting names a library that loads
  ndk.setAnswer(answerOne);
  KivoInput::UpdateInputFrame();
  EXPECT_EQ(ndk.callCount(), 408);
  EXPECT_TRUE(KivoInput::GetButton(3, 82));
}

TEST(NdkBinding, MissingEntryPointEndsTheRefreshKeepingWhatWasWritten) {
  const RecordingNdk ndk(RECORDING_NDK_LACKING_UP_PATH);
  ndk.setAnswer(answerOne);

  // Device 0's axes, held and down states come before the first "isPressedUp".
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ndk.reset();
    ndk.setAnswer(answerOne);
    try {
      KivoInput::UpdateInputFrame();
      ADD_FAILURE() << "no error";
    } catch (const NdkBindError& error) {
      EXPECT_THAT(error.what(), HasSubstr("isPressedUp"));
    }
    EXPECT_EQ(ndk.callCount(), 6 + 13 + 13);
    EXPECT_EQ(answerFromAnotherThread([] { return KivoInput::GetAxis(0, 18); }), 1.0f);
  }
  EXPECT_TRUE(KivoInput::GetButton(0, 82));
  EXPECT_TRUE(KivoInput::GetButtonDown(0, 96));
  EXPECT_FALSE(KivoInput::GetButtonUp(0, 96));
  EXPECT_EQ(KivoInput::GetAxis(1, 0), 0.0f);
  EXPECT_FALSE(KivoInput::GetButton(0, 29));  // the keyboard pass never ran

  // The other entry points of the same library bind and work.
  ndk.reset();
  KivoInput::ClearButtonStates();
  EXPECT_EQ(ndk.callCount(), 1);
}

}  // namespace
