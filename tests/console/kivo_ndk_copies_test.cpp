// The native input library against hostile feeding and a second copy of
// itself: values that are not finite within -1 … 1 never reach a reader, and
// every copy loaded in the process shares one state, unless its build lays
// the state out otherwise.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "console/ndk/input_state.h"
#include "console/ndk/kivo_ndk.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "tests/support/temporary_folder.h"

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
  kivo::testing::TemporaryFolder folder{"kivo-ndk-copy."};
  void* handle = nullptr;
  LibraryCopy() {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&getAxis), &self);
    const fs::path copy = folder.path() / "lib-kivo-ndk-copy.so";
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
  const LibraryCopy copy;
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

// What a copy of another build would ask the first copy with: this build's
// layout with one change that keeps the state's size.
TEST(KivoNdkCopies, TheStateIsSharedOnlyWithALayoutThatAgreesFieldByField) {
  using Layout = kivo_ndk::InputState::Layout;
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&getAxis), &self);
  void* library = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  auto accessor = reinterpret_cast<void* (*)(const Layout*, uint32_t)>(dlsym(library, "kivo_ndk_process_state_v2"));
  dlclose(library);
  ASSERT_NE(accessor, nullptr);

  const Layout own = kivo_ndk::InputState().layout();
  kivo_ndk_attach_device(1);
  kivo_ndk_set_axis(1, 3, 0.75f);
  auto* shared = static_cast<kivo_ndk::InputState*>(accessor(&own, sizeof own));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->axis(1, 3), 0.75f);

  const struct {
    const char* change;
    void (*apply)(Layout&);
  } others[] = {
      {"keys held and down in the other order", [](Layout& l) { std::swap(l.keysHeld.offset, l.keysDown.offset); }},
      {"the key times in the other order", [](Layout& l) { std::swap(l.lastDown.offset, l.lastUp.offset); }},
      {"the mouse before the keyboard",
       [](Layout& l) {
         l.mouse.offset = l.keyboard.offset;
         l.keyboard.offset += l.mouse.size;
       }},
      {"a device's name longer, its axes fewer", [](Layout& l) {
         l.deviceName.size += 4;
         l.deviceAxes.size -= 4;
       }},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.change);
    Layout layout = own;
    other.apply(layout);
    ASSERT_EQ(layout.whole, own.whole);
    EXPECT_EQ(accessor(&layout, sizeof layout), nullptr);
  }
  // A build that describes its layout with other fields.
  EXPECT_EQ(accessor(&own, sizeof own - sizeof(kivo_ndk::InputState::FieldPlace)), nullptr);
}

}  // namespace
