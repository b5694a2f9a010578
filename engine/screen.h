// Screen mode requests, frame pacing settings, the quit request and the
// platform the program reports itself running on.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

enum class RuntimePlatform { Android, IOS, Windows, MacOS, Linux };

// "android", "ios", "windows", "macos", "linux"; false for other names.
bool parseRuntimePlatform(std::string_view name, RuntimePlatform& platform);
std::string_view runtimePlatformName(RuntimePlatform platform);

struct ScreenMode {
  int width = 1280;
  int height = 720;
  FullScreenMode mode = FullScreenMode::Windowed;
  int refreshRate = 60;
  bool operator==(const ScreenMode&) const = default;
};

class Screen {
 public:
  void setResolution(int width, int height, FullScreenMode mode, int refreshRate) {
    mode_ = {width, height, mode, refreshRate};
    ++resolutionRequests_;
  }
  const ScreenMode& mode() const { return mode_; }
  int width() const { return mode_.width; }
  int height() const { return mode_.height; }
  int resolutionRequests() const { return resolutionRequests_; }

  int targetFrameRate() const { return targetFrameRate_; }  // -1: as fast as possible
  void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int count) { vSyncCount_ = count; }

  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }

  RuntimePlatform platform() const { return platform_; }
  void setPlatform(RuntimePlatform platform) { platform_ = platform; }

  bool cursorVisible() const { return cursorVisible_; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }

  // The fraction 0 … 1 of each side of the screen the picture fills, centred;
  // a television may hide the edges of its screen. A value that is no number
  // changes nothing.
  float safeArea() const { return safeArea_; }
  void setSafeArea(float fraction) {
    if (fraction == fraction) safeArea_ = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
  }

 private:
  ScreenMode mode_;
  int resolutionRequests_ = 0;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  bool quitRequested_ = false;
  bool cursorVisible_ = true;
  float safeArea_ = 1.0f;
  RuntimePlatform platform_ = RuntimePlatform::Android;
};

}  // namespace engine
