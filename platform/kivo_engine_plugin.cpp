// The plugin facade's table and its operations.
#include "platform/kivo_engine_plugin.h"

#include "platform/java/java_call.h"

namespace tv::kivo::sdk {

using jni_bridge::JavaCall;

// Forwards plugin operations to static methods of one Java class. Most operations run JNIFind,
// which fills the shared static method IDs from the table, then make a JavaCall on the class and
// convert the answer or return a fallback. The string resource read and the four calls through
// runOwnMethod bypass the table and find their method by name each time. The state kept between
// calls is the pending flag, which limits gamer-information requests to one at a time.
jni_bridge::JavaClass KivoEnginePlugin::_jcKivoEnginePlugin{"_jcKivoEnginePlugin", "tv/kivo/sdk/KivoEnginePlugin"};

namespace {

using jni_bridge::constructor;
using jni_bridge::staticMethod;
using P = KivoEnginePlugin;

// Each signature must match the Java declaration exactly, or the ID is not found. The entries that
// take a List answer arrays, the form that the conversions in java_values.h can read. getFloat
// takes a boxed Float and answers the primitive F.
constexpr jni_bridge::Member LookUpOrder[] = {
    constructor(P::_jmConstructor, "(Landroid/app/Activity;)V"),
    staticMethod(P::_jmInitKivoPlugin, "initKivoPlugin", "(Ljava/lang/String;)V"),
    staticMethod(P::_jmIsInitialized, "isInitialized", "()Z"),
    staticMethod(P::_jmGetDeviceHardwareName, "getDeviceHardwareName", "()Ljava/lang/String;"),
    staticMethod(P::_jmGetGameData, "getGameData", "(Ljava/lang/String;)Ljava/lang/String;"),
    staticMethod(P::_jmPutGameData, "putGameData", "(Ljava/lang/String;Ljava/lang/String;)V"),
    staticMethod(P::_jmRequestGamerInfo, "requestGamerInfo", "()V"),
    staticMethod(P::_jmIsRunningOnKIVOSupportedHardware, "isRunningOnKIVOSupportedHardware", "()Z"),
    staticMethod(P::_jmSetSafeArea, "setSafeArea", "(F)V"),
    staticMethod(P::_jmClearFocus, "clearFocus", "()V"),
    staticMethod(P::_jmGetKivoContent, "getKivoContent", "()Ltv/kivo/console/api/content/KivoContent;"),
    staticMethod(P::_jmSaveKivoMod, "saveKivoMod",
                 "(Ltv/kivo/console/api/content/KivoMod;Ltv/kivo/console/api/content/KivoMod$Editor;)V"),
    staticMethod(P::_jmGetKivoContentInstalled, "getKivoContentInstalled", "()V"),
    staticMethod(P::_jmGetKivoContentInstalledResults, "getKivoContentInstalledResults",
                 "()[Ltv/kivo/console/api/content/KivoMod;"),
    staticMethod(P::_jmGetKivoContentPublished, "getKivoContentPublished", "(Ljava/lang/String;)V"),
    staticMethod(P::_jmGetKivoContentPublishedResults, "getKivoContentPublishedResults",
                 "()[Ltv/kivo/console/api/content/KivoMod;"),
    staticMethod(P::_jmContentDelete, "contentDelete", "(Ltv/kivo/console/api/content/KivoMod;)V"),
    staticMethod(P::_jmContentDownload, "contentDownload", "(Ltv/kivo/console/api/content/KivoMod;)V"),
    staticMethod(P::_jmContentPublish, "contentPublish", "(Ltv/kivo/console/api/content/KivoMod;)V"),
    staticMethod(P::_jmContentUnpublish, "contentUnpublish", "(Ltv/kivo/console/api/content/KivoMod;)V"),
    staticMethod(P::_jmGetFloat, "getFloat", "(Ljava/lang/Float;)F"),
    staticMethod(P::_jmGetBitmapArray, "getBitmapArray", "(Ljava/util/List;)[Landroid/graphics/Bitmap;"),
    staticMethod(P::_jmGetKivoModScreenshotArray, "getKivoModScreenshotArray",
                 "(Ljava/util/List;)[Ltv/kivo/console/api/content/KivoModScreenshot;"),
    staticMethod(P::_jmGetStringArray, "getStringArray", "(Ljava/util/List;)[Ljava/lang/String;"),
};

// The five calls that look their own "()V" method up at every call.
void runOwnMethod(const char* javaName) {
  // The ID lives only for this call. A method the Java class does not have makes the call do
  // nothing, so the name passed in must match the Java one exactly.
  const auto method = jni_bridge::findStaticMethod(P::_jcKivoEnginePlugin, javaName, "()V");
  if (method.id != nullptr) JavaCall::onClass(P::_jcKivoEnginePlugin, method).run();
}

}  // namespace

void KivoEnginePlugin::JNIFind() { _jcKivoEnginePlugin.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch); }

KivoEnginePlugin::KivoEnginePlugin(jobject currentActivity) {
  JNIFind();
  // release keeps the temporary reference from deleting the new object's local reference at the
  // end of the statement. As a JNI local reference, _instance is valid only on this thread and
  // until the native call returns to Java.
  _instance = JavaCall::onConstructor(_jcKivoEnginePlugin, _jmConstructor).create(currentActivity).release();
}

void KivoEnginePlugin::initKivoPlugin(const std::string& jsonData) {
  JNIFind();
  JavaCall::onClass(_jcKivoEnginePlugin, _jmInitKivoPlugin).run(jsonData);
}

bool KivoEnginePlugin::isInitialized() {
  JNIFind();
  // false covers both a plugin that says no and a call that got no answer.
  return JavaCall::onClass(_jcKivoEnginePlugin, _jmIsInitialized).answer(false);
}

std::optional<std::string> KivoEnginePlugin::getDeviceHardwareName() {
  JNIFind();
  return JavaCall::onClass(_jcKivoEnginePlugin, _jmGetDeviceHardwareName)
      .nullAnswerLogs("Failed to getDeviceHardwareName")
      .answer<std::optional<std::string>>(std::nullopt);
}

std::optional<std::string> KivoEnginePlugin::getGameData(const std::string& key) {
  JNIFind();
  // A null answer is logged and comes back as nullopt, so a key without a value stays distinct
  // from one that holds an empty text.
  return JavaCall::onClass(_jcKivoEnginePlugin, _jmGetGameData)
      .nullAnswerLogs("Failed to getGameData")
      .answer<std::optional<std::string>>(std::nullopt, key);
}

void KivoEnginePlugin::putGameData(const std::string& key, const std::string& val) {
  JNIFind();
  JavaCall::onClass(_jcKivoEnginePlugin, _jmPutGameData).run(key, val);
}

void KivoEnginePlugin::requestGamerInfo() {
  JNIFind();
  auto call = JavaCall::onClass(_jcKivoEnginePlugin, _jmRequestGamerInfo);
  // An unusable call must leave before the flag is set: no request would go out, so no answer
  // would come to clear the flag, and later requests would all be dropped.
  if (!call || m_pendingRequestGamerInfo) return;
  // Set before the call so that an answer arriving while Java still runs can clear it; set
  // afterwards, the flag would stay true with nothing pending.
  m_pendingRequestGamerInfo = true;
  call.run();
}

bool KivoEnginePlugin::isRunningOnKIVOSupportedHardware() {
  JNIFind();
  return JavaCall::onClass(_jcKivoEnginePlugin, _jmIsRunningOnKIVOSupportedHardware).answer(false);
}

void KivoEnginePlugin::setSafeArea(float percentage) {
  JNIFind();
  // The argument must reach run as a float: the F in the signature makes Java read jvalue.f, which
  // the float overload of toJava fills.
  JavaCall::onClass(_jcKivoEnginePlugin, _jmSetSafeArea).run(percentage);
}

void KivoEnginePlugin::clearFocus() {
  JNIFind();
  JavaCall::onClass(_jcKivoEnginePlugin, _jmClearFocus).run();
}

std::optional<std::string> KivoEnginePlugin::getStringResource(const std::string& key) {
  const bool classFound = _jcKivoEnginePlugin.get() != nullptr;
  // Found here and not through the table, so a Java class without this method affects this read
  // alone.
  const auto method =
      jni_bridge::findStaticMethod(_jcKivoEnginePlugin, "getStringResource", "(Ljava/lang/String;)Ljava/lang/String;");
  // Callers can tell the cases apart: nullopt means no class, while an empty string means no
  // method or no text.
  if (!classFound) return std::nullopt;
  if (method.id == nullptr) return std::string();
  // Unlike getGameData, the fallback is an empty string and no message is set for a null answer.
  return JavaCall::onClass(_jcKivoEnginePlugin, method).answer<std::optional<std::string>>(std::string(), key);
}

// Only the Java method is run; m_pendingRequestGamerInfo is not reset on this side.
void KivoEnginePlugin::shutdown() { runOwnMethod("shutdown"); }

void KivoEnginePlugin::useDefaultInput() { runOwnMethod("useDefaultInput"); }

void KivoEnginePlugin::enableQuitOnPause() { runOwnMethod("enableQuitOnPause"); }

void KivoEnginePlugin::enableGenericAsKendroMouse() { runOwnMethod("enableGenericAsKendroMouse"); }

}  // namespace tv::kivo::sdk
