// The entry points of the native input library, each bound by name on its
// first call. A library or entry point that cannot be bound raises
// NdkBindError to that caller; the next call tries again.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace KivoSDK {

class NdkBindError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace ndk_binding {

// The symbol of that name in the library, opening the library first if
// needed; raises NdkBindError when either cannot be found.
void* bindSymbol(const char* name);

// One entry point. A bound call costs one load and an indirect call: the
// refresh makes over four hundred of them per frame.
template <class Function>
class EntryPoint {
 public:
  explicit constexpr EntryPoint(const char* name) : name_(name) {}

  Function get() {
    Function function = function_.load(std::memory_order_acquire);
    return function != nullptr ? function : bind();
  }

 private:
  Function bind() {
    auto function = reinterpret_cast<Function>(bindSymbol(name_));
    function_.store(function, std::memory_order_release);
    return function;
  }

  const char* name_;
  std::atomic<Function> function_{nullptr};
};

inline constinit EntryPoint<float (*)(int32_t, int32_t)> getAxis{"getAxis"};
inline constinit EntryPoint<int32_t (*)(int32_t, int32_t)> isPressed{"isPressed"};
inline constinit EntryPoint<int32_t (*)(int32_t, int32_t)> isPressedDown{"isPressedDown"};
inline constinit EntryPoint<int32_t (*)(int32_t, int32_t)> isPressedUp{"isPressedUp"};
inline constinit EntryPoint<void (*)()> clearButtonStates{"clearButtonStates"};
inline constinit EntryPoint<void (*)()> clearAxes{"clearAxes"};
inline constinit EntryPoint<void (*)()> clearButtons{"clearButtons"};
inline constinit EntryPoint<int32_t (*)(int32_t)> getKendroMouseInfo{"getKendroMouseInfo"};

}  // namespace ndk_binding

class NdkWrapper {
 public:
  // The library file, found through the program's run path and
  // LD_LIBRARY_PATH, unless the environment variable names another file.
  static constexpr const char* LIBRARY_NAME = "lib-kivo-ndk.so";
  static constexpr const char* LIBRARY_PATH_VARIABLE = "KIVO_NDK_LIBRARY";

  static float getAxis(int deviceId, int axis) { return ndk_binding::getAxis.get()(deviceId, axis); }
  static bool isPressed(int deviceId, int keyCode) { return ndk_binding::isPressed.get()(deviceId, keyCode) != 0; }
  static bool isPressedDown(int deviceId, int keyCode) {
    return ndk_binding::isPressedDown.get()(deviceId, keyCode) != 0;
  }
  static bool isPressedUp(int deviceId, int keyCode) {
    return ndk_binding::isPressedUp.get()(deviceId, keyCode) != 0;
  }
  static void clearButtonStates() { ndk_binding::clearButtonStates.get()(); }
  static void clearAxes() { ndk_binding::clearAxes.get()(); }
  static void clearButtons() { ndk_binding::clearButtons.get()(); }
  static int getKendroMouseInfo(int index) { return ndk_binding::getKendroMouseInfo.get()(index); }
};

}  // namespace KivoSDK
