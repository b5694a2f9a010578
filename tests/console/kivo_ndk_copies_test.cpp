// The native input library against hostile feeding and a second copy of
// itself: values that are not finite within -1 … 1 never reach a reader, and
// every copy loaded in the process shares one state.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "console/ndk/kivo_ndk.h"
#include "console/ndk/kivo_ndk_feed.h"

namespace {

namespace fs = std::filesystem;

TEST(KivoNdkFeeding, AxisValuesThatAreNotFiniteWithinOneAreRefused) {
  kivo_ndk_attach_device(0);
  ASSERT_EQ(kivo_ndk_set_axis(0, 0, 0.25f), 1);
  const float infinity = std::numeric_limits<float>::infinity();
  for (float value : {std::nanf(""), infinity, -infinity, std::numeric_limits<float>::max(), 1.0001f, -2.0f}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(kivo_ndk_set_axis(0, 0, value), 0);
    EXPECT_EQ(getAxis(0, 0), 0.25f);
  }
  EXPECT_EQ(kivo_ndk_set_axis(0, 0, -1.0f), 1);
  EXPECT_EQ(getAxis(0, 0), -1.0f);
  EXPECT_EQ(kivo_ndk_set_axis(1, 0, 0.5f), 0);  // not attached
}

// The build's library copied to another path, so the loader takes it for another library.
struct LibraryCopy {
  void* handle = nullptr;
  explicit LibraryCopy(const fs::path& folder) {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&getAxis), &self);
    fs::create_directories(folder);
    const fs::path copy = folder / "lib-kivo-ndk-copy.so";
    fs::copy_file(self.dli_fname, copy, fs::copy_options::overwrite_existing);
    handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~LibraryCopy() {
    if (handle != nullptr) dlclose(handle);
  }
  template <class Function>
  Function entry(const char* name) const {
    return reinterpret_cast<Function>(dlsym(handle, name));
  }
};

TEST(KivoNdkCopies, ASecondCopyLoadedByAnotherPathSharesTheState) {
  const LibraryCopy copy(fs::temp_directory_path() / ("kivo-ndk-copy." + std::to_string(getpid())));
  ASSERT_NE(copy.handle, nullptr) << dlerror();
  auto copyGetAxis = copy.entry<float (*)(int32_t, int32_t)>("getAxis");
  auto copyIsPressed = copy.entry<int32_t (*)(int32_t, int32_t)>("isPressed");
  auto copyAttach = copy.entry<void (*)(int32_t)>("kivo_ndk_attach_device");
  auto copyKeyDown = copy.entry<void (*)(int32_t, int32_t)>("kivo_ndk_key_down");
  ASSERT_NE(copyGetAxis, &getAxis);  // really another copy of the code

  // Fed through the linked library, read through the copy …
  kivo_ndk_attach_device(2);
  kivo_ndk_set_axis(2, 11, 0.5f);
  EXPECT_EQ(copyGetAxis(2, 11), 0.5f);
  // … and the other way round.
  copyAttach(3);
  copyKeyDown(3, 96);
  EXPECT_EQ(isPressed(3, 96), 1);
  EXPECT_EQ(copyIsPressed(3, 96), 1);
  clearButtonStates();
  EXPECT_EQ(copy.entry<int32_t (*)(int32_t, int32_t)>("isPressedDown")(3, 96), 0);
}

}  // namespace
