// The plugin facade's content calls: the same class and the same 24 look-ups
// as its other calls; items, screenshots and bitmaps come back as new
// wrappers of global references, in the Java array's order.
#include "content/bitmap.h"
#include "content/kivo_content.h"
#include "content/kivo_mod.h"
#include "content/kivo_mod_screenshot.h"
#include "platform/java/java_call.h"
#include "platform/kivo_engine_plugin.h"

namespace tv::kivo::sdk {

using console::api::content::KivoContent;
using console::api::content::KivoMod;
using console::api::content::KivoModScreenshot;
using jni_bridge::GlobalReference;
using jni_bridge::JavaCall;

namespace {

using References = std::optional<std::vector<GlobalReference>>;

// Turns a batch of global references into wrappers, one for one and in the same order. A missing
// batch gives nullopt and an empty batch gives an empty list, so a caller can tell "no answer"
// from "no items".
template <class Wrapper>
std::optional<std::vector<std::unique_ptr<Wrapper>>> wrapAll(References references) {
  if (!references) return std::nullopt;
  std::vector<std::unique_ptr<Wrapper>> wrappers;
  wrappers.reserve(references->size());
  // release() hands the reference over to the new wrapper. Without it the vector element would
  // still hold the same reference when the batch is destroyed on return.
  for (GlobalReference& reference : *references) wrappers.push_back(std::make_unique<Wrapper>(reference.release()));
  return wrappers;
}

// Shared body of the delete, download, publish and unpublish calls, which differ only in the
// method id. The id comes by reference because the caller names it before JNIFind() has run here.
// A skipped call is silent: nothing is returned.
void runOnItem(const jni_bridge::MethodId& method, const KivoMod& mod) {
  KivoEnginePlugin::JNIFind();
  auto call = JavaCall::onClass(KivoEnginePlugin::_jcKivoEnginePlugin, method);
  // Java is never called without the item.
  if (call && mod.GetInstance() != nullptr) call.run(mod.GetInstance());
}

}  // namespace

// The empty fallback reference becomes a null pointer, so callers must check the result. Each
// answered call makes a new wrapper; nothing is cached here.
std::unique_ptr<KivoContent> KivoEnginePlugin::getKivoContent() {
  JNIFind();
  GlobalReference content = JavaCall::onClass(_jcKivoEnginePlugin, _jmGetKivoContent)
                                .nullAnswerLogs("GetKivoContent returned null")
                                .answer<GlobalReference>({});
  return content ? std::make_unique<KivoContent>(content.release()) : nullptr;
}

void KivoEnginePlugin::saveKivoMod(const KivoMod& mod, const KivoMod::Editor& editor) {
  JNIFind();
  auto call = JavaCall::onClass(_jcKivoEnginePlugin, _jmSaveKivoMod);
  // Both Java objects must exist. If either wrapper holds null, the save is dropped without a
  // result.
  if (call && mod.GetInstance() != nullptr && editor.GetInstance() != nullptr) {
    call.run(mod.GetInstance(), editor.GetInstance());
  }
}

// Only asks for the search. The items are fetched by getKivoContentInstalledResults(), which the
// receiver calls when the plugin's results message arrives.
void KivoEnginePlugin::getKivoContentInstalled() {
  JNIFind();
  JavaCall::onClass(_jcKivoEnginePlugin, _jmGetKivoContentInstalled).run();
}

std::optional<std::vector<std::unique_ptr<KivoMod>>> KivoEnginePlugin::getKivoContentInstalledResults() {
  JNIFind();
  return wrapAll<KivoMod>(JavaCall::onClass(_jcKivoEnginePlugin, _jmGetKivoContentInstalledResults)
                              .nullAnswerLogs("_jmGetKivoContentInstalledResults returned null")
                              .answer<References>(std::nullopt));
}

void KivoEnginePlugin::getKivoContentPublished(KivoContent::SortMethod sortMethod) {
  JNIFind();
  // The sort method crosses to Java as the name nameOf() gives it, so both sides must agree on
  // those names.
  JavaCall::onClass(_jcKivoEnginePlugin, _jmGetKivoContentPublished).run(KivoContent::nameOf(sortMethod));
}

std::optional<std::vector<std::unique_ptr<KivoMod>>> KivoEnginePlugin::getKivoContentPublishedResults() {
  JNIFind();
  return wrapAll<KivoMod>(JavaCall::onClass(_jcKivoEnginePlugin, _jmGetKivoContentPublishedResults)
                              .nullAnswerLogs("_jmGetKivoContentPublishedResults returned null")
                              .answer<References>(std::nullopt));
}

void KivoEnginePlugin::contentDelete(const KivoMod& mod) { runOnItem(_jmContentDelete, mod); }
void KivoEnginePlugin::contentDownload(const KivoMod& mod) { runOnItem(_jmContentDownload, mod); }
void KivoEnginePlugin::contentPublish(const KivoMod& mod) { runOnItem(_jmContentPublish, mod); }
void KivoEnginePlugin::contentUnpublish(const KivoMod& mod) { runOnItem(_jmContentUnpublish, mod); }

float KivoEnginePlugin::getFloat(jobject f) {
  JNIFind();
  auto call = JavaCall::onClass(_jcKivoEnginePlugin, _jmGetFloat);
  // 0 stands for a null object and for an unusable call as well, so it does not prove that Java
  // held zero.
  return call && f != nullptr ? call.answer(0.0f, f) : 0.0f;
}

// The strings come back as C++ values, so this list needs no wrapAll() and leaves the caller no
// references to own.
std::optional<std::vector<std::string>> KivoEnginePlugin::getStringList(jobject list) {
  JNIFind();
  return JavaCall::onClass(_jcKivoEnginePlugin, _jmGetStringArray)
      .nullAnswerLogs("_jmGetStringArray returned null")
      .answer<std::optional<std::vector<std::string>>>(std::nullopt, list);
}

std::optional<std::vector<std::unique_ptr<KivoModScreenshot>>> KivoEnginePlugin::getKivoModScreenshotList(
    jobject list) {
  JNIFind();
  // The wrappers get global references of their own, so they stay usable after the caller's
  // reference to list is gone.
  return wrapAll<KivoModScreenshot>(JavaCall::onClass(_jcKivoEnginePlugin, _jmGetKivoModScreenshotArray)
                                        .nullAnswerLogs("_jmGetKivoModScreenshotArray returned null")
                                        .answer<References>(std::nullopt, list));
}

std::optional<std::vector<std::unique_ptr<Android::Graphics::Bitmap>>> KivoEnginePlugin::getBitmapList(jobject list) {
  JNIFind();
  return wrapAll<Android::Graphics::Bitmap>(JavaCall::onClass(_jcKivoEnginePlugin, _jmGetBitmapArray)
                                                .nullAnswerLogs("_jmGetBitmapArray returned null")
                                                .answer<References>(std::nullopt, list));
}

}  // namespace tv::kivo::sdk
