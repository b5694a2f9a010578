// The entry points of the native input library, each bound by name on its
// first call. A library or entry point that cannot be bound raises
// NdkBindError to that caller; the next call tries again.
#pragma once

#include <stdexcept>

namespace KivoSDK {

class NdkBindError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NdkWrapper {
 public:
  // The library file, found through the program's run path and
  // LD_LIBRARY_PATH, unless the environment variable names another file.
  static constexpr const char* LIBRARY_NAME = "lib-kivo-ndk.so";
  static constexpr const char* LIBRARY_PATH_VARIABLE = "KIVO_NDK_LIBRARY";

  static float getAxis(int deviceId, int axis);
  static bool isPressed(int deviceId, int keyCode);
  static bool isPressedDown(int deviceId, int keyCode);
  static bool isPressedUp(int deviceId, int keyCode);
  static void clearButtonStates();
  static void clearAxes();
  static void clearButtons();
  static int getKendroMouseInfo(int index);
};

}  // namespace KivoSDK
