// The item's and the editor's tables and operations; their look-ups have no
// exception guard. Lists go through the plugin facade's converters.
#include "content/kivo_mod.h"

#include "content/bitmap.h"
#include "content/input_stream.h"
#include "content/kivo_mod_screenshot.h"
#include "content/output_stream.h"
#include "engine/log.h"
#include "platform/java/java_call.h"
#include "platform/kivo_engine_plugin.h"

namespace tv::kivo::console::api::content {

using jni_bridge::GlobalReference;
using jni_bridge::JavaCall;
using jni_bridge::LocalReference;
using sdk::KivoEnginePlugin;

// Turns each operation into one call on a Java item or its editor. An operation first runs its
// class's look-up, because the call goes through a method identifier that the look-up resolves; it
// then starts a JavaCall on the held instance and either takes an answer or just runs it. Small
// helpers carry the shared shapes (text, list, yes or no, one text argument), so the operations
// built on them only pick an identifier and a log text. Values come back as plain C++ data, while
// editors and streams come back as new wrappers whose global reference the caller must dispose.
jni_bridge::JavaClass KivoMod::_jcKivoMod{"_jcKivoMod", "tv/kivo/console/api/content/KivoMod"};
// The dollar sign is how JNI names a nested Java class; a slash in its place would name a class in
// a package called KivoMod.
jni_bridge::JavaClass KivoMod::Editor::_jcEditor{"_jcEditor", "tv/kivo/console/api/content/KivoMod$Editor"};

namespace {

using jni_bridge::method;
using M = KivoMod;
using E = KivoMod::Editor;

// JNI descriptors: parameter types in the parentheses, return type after them. They must match the
// Java declaration exactly, or the method is not found even when its name is right.
constexpr const char* Text = "()Ljava/lang/String;";
constexpr const char* List = "()Ljava/util/List;";
constexpr const char* SetText = "(Ljava/lang/String;)V";

// Ties each identifier to its Java name and descriptor. The return type here must also fit what
// the operation asks for: "()F" is a primitive that getRatingAverage takes as a float, while
// getUserRating's "()Ljava/lang/Float;" is an object, so it is taken as a reference and unboxed. A
// new operation needs both an identifier in the class and a row here.
constexpr jni_bridge::Member ItemLookUpOrder[] = {
    method(M::_jmGetCategory, "getCategory", Text),
    method(M::_jmGetDescription, "getDescription", Text),
    method(M::_jmGetFilenames, "getFilenames", List),
    method(M::_jmGetMetaData, "getMetaData", Text),
    method(M::_jmGetScreenshots, "getScreenshots", List),
    method(M::_jmGetTags, "getTags", List),
    method(M::_jmGetTitle, "getTitle", Text),
    method(M::_jmEdit, "edit", "()Ltv/kivo/console/api/content/KivoMod$Editor;"),
    method(M::_jmIsPublished, "isPublished", "()Z"),
    method(M::_jmIsInstalled, "isInstalled", "()Z"),
    method(M::_jmIsDownloading, "isDownloading", "()Z"),
    method(M::_jmFlag, "flag", "()V"),
    method(M::_jmOpenFile, "openFile", "(Ljava/lang/String;)Ljava/io/InputStream;"),
    method(M::_jmRate, "rate", "()V"),
    method(M::_jmGetRatingCount, "getRatingCount", "()I"),
    method(M::_jmGetRatingAverage, "getRatingAverage", "()F"),
    method(M::_jmGetUserRating, "getUserRating", "()Ljava/lang/Float;"),
    method(M::_jmIsFlagged, "isFlagged", "()Z"),
};

// Java's addScreenshot and newFile return objects, so their operations use answer; the other rows
// return void and are run.
constexpr jni_bridge::Member EditorLookUpOrder[] = {
    method(E::_jmAddScreenshot, "addScreenshot",
           "(Landroid/graphics/Bitmap;)Ltv/kivo/console/api/content/KivoModScreenshot;"),
    method(E::_jmRemoveScreenshot, "removeScreenshot", "(Ltv/kivo/console/api/content/KivoModScreenshot;)V"),
    method(E::_jmAddTag, "addTag", SetText),
    method(E::_jmDeleteFile, "deleteFile", SetText),
    method(E::_jmNewFile, "newFile", "(Ljava/lang/String;)Ljava/io/OutputStream;"),
    method(E::_jmRemoveTag, "removeTag", SetText),
    method(E::_jmSetCategory, "setCategory", SetText),
    method(E::_jmSetDescription, "setDescription", SetText),
    method(E::_jmSetMetadata, "setMetadata", SetText),
    method(E::_jmSetTitle, "setTitle", SetText),
};

}  // namespace

// ------------------------------------------------------------------ the item

void KivoMod::JNIFind() { _jcKivoMod.lookUp(ItemLookUpOrder, jni_bridge::ExceptionGuard::None); }

// Keeps a null Java string apart from an empty one: null gives nullopt, "" gives a present empty
// string. A call that cannot be made also gives nullopt.
std::optional<std::string> KivoMod::text(const jni_bridge::MethodId& method, const char* nullText) {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), method)
      .nullAnswerLogs(nullText)
      .answer<std::optional<std::string>>(std::nullopt);
}

// The answer is a local reference, valid only on this thread and until control returns to Java, so
// callers convert the list at once and do not store it.
LocalReference KivoMod::list(const jni_bridge::MethodId& method, const char* nullText) {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), method).nullAnswerLogs(nullText).answer<LocalReference>({});
}

// False is also the fallback, so callers cannot tell a real "no" from a call that could not be
// made.
bool KivoMod::flagOf(const jni_bridge::MethodId& method) {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), method).answer(false);
}

std::optional<std::string> KivoMod::getCategory() { return text(_jmGetCategory, "GetCategory returned null"); }

std::optional<std::string> KivoMod::getDescription() {
  return text(_jmGetDescription, "GetDescription returned null");
}

// Passes no null text, unlike the other text getters, so an item without metadata is treated as
// ordinary.
std::optional<std::string> KivoMod::getMetaData() { return text(_jmGetMetaData, nullptr); }

std::optional<std::string> KivoMod::getTitle() { return text(_jmGetTitle, "GetTitle returned null"); }

std::optional<std::vector<std::string>> KivoMod::getFilenames() {
  LocalReference names = list(_jmGetFilenames, "_jmGetFilenames returned null");
  // A null list and a call that could not be made both end as a present, empty vector, which
  // callers can loop over; nullopt is left for the converter's own result.
  if (!names) return std::vector<std::string>();
  return KivoEnginePlugin::getStringList(names.get());
}

std::optional<std::vector<std::string>> KivoMod::getTags() {
  LocalReference tags = list(_jmGetTags, "GetTags returned null");
  if (!tags) return std::vector<std::string>();
  return KivoEnginePlugin::getStringList(tags.get());
}

std::optional<std::vector<std::unique_ptr<KivoModScreenshot>>> KivoMod::getScreenshots() {
  LocalReference screenshots = list(_jmGetScreenshots, "_jmGetScreenshots returned null");
  // Same rule as for file names and tags, but the elements are wrappers, so the caller receives
  // ownership of each one.
  if (!screenshots) return std::vector<std::unique_ptr<KivoModScreenshot>>();
  return KivoEnginePlugin::getKivoModScreenshotList(screenshots.get());
}

// Each successful call makes a new Editor wrapper; null means there is nothing to edit with, so
// callers must test it before setting values.
std::unique_ptr<KivoMod::Editor> KivoMod::edit() {
  JNIFind();
  // Asked for as a global reference because the Editor outlives this call, which a local reference
  // could not be relied on to do.
  GlobalReference editor =
      JavaCall::onInstance(GetInstance(), _jmEdit).nullAnswerLogs("Edit returned null").answer<GlobalReference>({});
  // release gives up the reference to the Editor, whose constructor adopts it, so that it has one
  // owner.
  return editor ? std::make_unique<Editor>(editor.release()) : nullptr;
}

bool KivoMod::isPublished() { return flagOf(_jmIsPublished); }
bool KivoMod::isInstalled() { return flagOf(_jmIsInstalled); }
bool KivoMod::isDownloading() { return flagOf(_jmIsDownloading); }
bool KivoMod::isFlagged() { return flagOf(_jmIsFlagged); }

void KivoMod::flag() {
  JNIFind();
  JavaCall::onInstance(GetInstance(), _jmFlag).run();
}

void KivoMod::rate() {
  JNIFind();
  JavaCall::onInstance(GetInstance(), _jmRate).run();
}

// Zero stands both for an item without ratings and for a call that could not be made;
// getRatingAverage has the same double meaning with 0.0.
int KivoMod::getRatingCount() {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), _jmGetRatingCount).answer(0);
}

float KivoMod::getRatingAverage() {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), _jmGetRatingAverage).answer(0.0f);
}

std::optional<float> KivoMod::getUserRating() {
  JNIFind();
  // The call is kept in a variable so that it can be tested before it is made. This separates two
  // cases that a single fallback would merge: no call possible, and a null answer from Java.
  auto call = JavaCall::onInstance(GetInstance(), _jmGetUserRating);
  if (!call) return 0.0f;
  LocalReference rating = call.answer<LocalReference>({});
  // Java returns a boxed Float so that null can mean "no rating". A user rating of 4.5 passes this
  // test and is unboxed below to a present 4.5.
  if (!rating) return std::nullopt;
  return KivoEnginePlugin::getFloat(rating.get());
}

// The caller must test for null and, when done, dispose the stream wrapper, which holds its own
// global reference.
std::unique_ptr<Java::IO::InputStream> KivoMod::openFile(const std::string& filename) {
  JNIFind();
  // In answer the fallback comes first and the Java arguments follow, so the empty braces are the
  // result on failure and filename is what Java's openFile receives.
  GlobalReference stream = JavaCall::onInstance(GetInstance(), _jmOpenFile)
                               .nullAnswerLogs("_jmOpenFile returned null")
                               .answer<GlobalReference>({}, filename);
  return stream ? std::make_unique<Java::IO::InputStream>(stream.release()) : nullptr;
}

// ---------------------------------------------------------------- the editor

void KivoMod::Editor::JNIFind() { _jcEditor.lookUp(EditorLookUpOrder, jni_bridge::ExceptionGuard::None); }

// Fits only Java methods that take one String and return void, the SetText descriptor; passing an
// identifier of another shape would break the JNI call.
void KivoMod::Editor::runWithText(const jni_bridge::MethodId& method, const std::string& text) {
  JNIFind();
  JavaCall::onInstance(GetInstance(), method).run(text);
}

void KivoMod::Editor::setTitle(const std::string& title) { runWithText(_jmSetTitle, title); }
void KivoMod::Editor::setCategory(const std::string& category) { runWithText(_jmSetCategory, category); }
void KivoMod::Editor::setDescription(const std::string& description) {
  runWithText(_jmSetDescription, description);
}
void KivoMod::Editor::setMetadata(const std::string& metadata) { runWithText(_jmSetMetadata, metadata); }
void KivoMod::Editor::addTag(const std::string& tag) { runWithText(_jmAddTag, tag); }
void KivoMod::Editor::removeTag(const std::string& tag) { runWithText(_jmRemoveTag, tag); }
void KivoMod::Editor::deleteFile(const std::string& filename) { runWithText(_jmDeleteFile, filename); }

// Follows openFile's pattern with an output stream: null on failure, otherwise a wrapper that the
// caller owns.
std::unique_ptr<Java::IO::OutputStream> KivoMod::Editor::newFile(const std::string& filename) {
  JNIFind();
  GlobalReference stream = JavaCall::onInstance(GetInstance(), _jmNewFile)
                               .nullAnswerLogs("NewFile returned null")
                               .answer<GlobalReference>({}, filename);
  return stream ? std::make_unique<Java::IO::OutputStream>(stream.release()) : nullptr;
}

// Checks in a fixed order: first the call, then the wrapper pointer, then the Java object inside
// it. Each failure returns before Java is reached, and the two argument failures log different
// texts.
void KivoMod::Editor::addScreenshot(const Android::Graphics::Bitmap* bitmap) {
  JNIFind();
  auto call = JavaCall::onInstance(GetInstance(), _jmAddScreenshot);
  // Leaves before the bitmap is looked at, so a call that cannot be made does not also log a
  // bitmap error.
  if (!call) return;
  if (bitmap == nullptr) {
    engine::Log::error("bitmap is not initialized");
    return;
  }
  // A wrapper can exist without a Java object, for example after it was disposed, so a valid
  // pointer alone is not enough.
  if (bitmap->GetInstance() == nullptr) {
    engine::Log::error("bitmap.Instance is not initialized");
    return;
  }
  // The screenshot Java answers is not used.
  call.answer<LocalReference>({}, bitmap->GetInstance());
}

// Expects a screenshot wrapper such as those from getScreenshots, and applies the same order of
// checks as addScreenshot.
void KivoMod::Editor::removeScreenshot(const KivoModScreenshot* screenshot) {
  JNIFind();
  auto call = JavaCall::onInstance(GetInstance(), _jmRemoveScreenshot);
  if (!call) return;
  if (screenshot == nullptr) {
    engine::Log::error("screenshot is not initialized");
    return;
  }
  if (screenshot->GetInstance() == nullptr) {
    engine::Log::error("screenshot.Instance is not initialized");
    return;
  }
  // Passes only the Java object; the wrapper stays with the caller, who still has to dispose it.
  call.run(screenshot->GetInstance());
}

}  // namespace tv::kivo::console::api::content
