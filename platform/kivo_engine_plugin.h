// The facade of the console's Java plugin class: one construction makes the
// Java plugin object, every other operation is a static call. Each call
// repeats the whole 24-entry look-up first; five calls look their own method
// up instead. The content calls share the class and the look-up.
#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/kivo_content.h"
#include "content/kivo_mod.h"
#include "platform/java/java_class.h"

namespace Android::Graphics {
class Bitmap;
}
namespace tv::kivo::console::api::content {
class KivoModScreenshot;
}

namespace tv::kivo::sdk {

class KivoEnginePlugin {
 public:
  // Makes the Java plugin object with the current activity.
  explicit KivoEnginePlugin(jobject currentActivity);
  jobject GetInstance() const { return _instance; }

  static void initKivoPlugin(const std::string& jsonData);
  static bool isInitialized();
  static std::optional<std::string> getDeviceHardwareName();
  static std::optional<std::string> getGameData(const std::string& key);
  static void putGameData(const std::string& key, const std::string& val);
  // One request at a time: while one is pending, further ones are dropped.
  static void requestGamerInfo();
  static bool isRunningOnKIVOSupportedHardware();
  static void setSafeArea(float percentage);
  static void clearFocus();

  // Looked up by the call itself. The empty string when the method is
  // missing or answers null; nothing when the class is missing.
  static std::optional<std::string> getStringResource(const std::string& key);
  static void shutdown();
  static void useDefaultInput();
  static void enableQuitOnPause();
  static void enableGenericAsKendroMouse();

  // --- the content calls (the outcomes arrive as the receiver's messages)
  static std::unique_ptr<console::api::content::KivoContent> getKivoContent();
  static void saveKivoMod(const console::api::content::KivoMod& mod, const console::api::content::KivoMod::Editor& editor);
  static void getKivoContentInstalled();
  static std::optional<std::vector<std::unique_ptr<console::api::content::KivoMod>>> getKivoContentInstalledResults();
  static void getKivoContentPublished(console::api::content::KivoContent::SortMethod sortMethod);
  static std::optional<std::vector<std::unique_ptr<console::api::content::KivoMod>>> getKivoContentPublishedResults();
  static void contentDelete(const console::api::content::KivoMod& mod);
  static void contentDownload(const console::api::content::KivoMod& mod);
  static void contentPublish(const console::api::content::KivoMod& mod);
  static void contentUnpublish(const console::api::content::KivoMod& mod);
  // Converters of Java values: a Float, and lists of strings, screenshots and bitmaps.
  static float getFloat(jobject f);
  static std::optional<std::vector<std::string>> getStringList(jobject list);
  static std::optional<std::vector<std::unique_ptr<console::api::content::KivoModScreenshot>>> getKivoModScreenshotList(
      jobject list);
  static std::optional<std::vector<std::unique_ptr<Android::Graphics::Bitmap>>> getBitmapList(jobject list);

  // Set while a gamer-information request waits for its answer; the receiver
  // clears it when the answer arrives.
  static inline bool m_pendingRequestGamerInfo = false;

  static jni_bridge::JavaClass _jcKivoEnginePlugin;
  static inline jni_bridge::MethodId _jmConstructor{"_jmConstructor"};
  static inline jni_bridge::MethodId _jmInitKivoPlugin{"_jmInitKivoPlugin"};
  static inline jni_bridge::MethodId _jmIsInitialized{"_jmIsInitialized"};
  static inline jni_bridge::MethodId _jmGetDeviceHardwareName{"_jmGetDeviceHardwareName"};
  static inline jni_bridge::MethodId _jmGetGameData{"_jmGetGameData"};
  static inline jni_bridge::MethodId _jmPutGameData{"_jmPutGameData"};
  static inline jni_bridge::MethodId _jmRequestGamerInfo{"_jmRequestGamerInfo"};
  static inline jni_bridge::MethodId _jmIsRunningOnKIVOSupportedHardware{"_jmIsRunningOnKIVOSupportedHardware"};
  static inline jni_bridge::MethodId _jmSetSafeArea{"_jmSetSafeArea"};
  static inline jni_bridge::MethodId _jmClearFocus{"_jmClearFocus"};
  static inline jni_bridge::MethodId _jmGetKivoContent{"_jmGetKivoContent"};
  static inline jni_bridge::MethodId _jmSaveKivoMod{"_jmSaveKivoMod"};
  static inline jni_bridge::MethodId _jmGetKivoContentInstalled{"_jmGetKivoContentInstalled"};
  static inline jni_bridge::MethodId _jmGetKivoContentInstalledResults{"_jmGetKivoContentInstalledResults"};
  static inline jni_bridge::MethodId _jmGetKivoContentPublished{"_jmGetKivoContentPublished"};
  static inline jni_bridge::MethodId _jmGetKivoContentPublishedResults{"_jmGetKivoContentPublishedResults"};
  static inline jni_bridge::MethodId _jmContentDelete{"_jmContentDelete"};
  static inline jni_bridge::MethodId _jmContentDownload{"_jmContentDownload"};
  static inline jni_bridge::MethodId _jmContentPublish{"_jmContentPublish"};
  static inline jni_bridge::MethodId _jmContentUnpublish{"_jmContentUnpublish"};
  static inline jni_bridge::MethodId _jmGetFloat{"_jmGetFloat"};
  static inline jni_bridge::MethodId _jmGetBitmapArray{"_jmGetBitmapArray"};
  static inline jni_bridge::MethodId _jmGetKivoModScreenshotArray{"_jmGetKivoModScreenshotArray"};
  static inline jni_bridge::MethodId _jmGetStringArray{"_jmGetStringArray"};

  // The 24 look-ups, run at the start of every operation but the five above.
  static void JNIFind();

 private:
  // The Java plugin object (a local reference); no operation reads it.
  jobject _instance = nullptr;
};

}  // namespace tv::kivo::sdk
