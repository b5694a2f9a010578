// The screenshot's table and operations; its look-up has no exception guard.
#include "content/kivo_mod_screenshot.h"

#include "content/bitmap.h"
#include "platform/java/java_call.h"

namespace tv::kivo::console::api::content {

using jni_bridge::JavaCall;

// Fetches a screenshot's full image or thumbnail from Java: both getters run the look-up and then
// share one helper, which wraps the answered bitmap in a new object that the caller owns.
jni_bridge::JavaClass KivoModScreenshot::_jcKivoModScreenshot{"_jcKivoModScreenshot",
                                                              "tv/kivo/console/api/content/KivoModScreenshot"};

namespace {

// Both methods have the same descriptor, so only the Java name tells them apart.
constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::method(KivoModScreenshot::_jmGetImage, "getImage", "()Landroid/graphics/Bitmap;"),
    jni_bridge::method(KivoModScreenshot::_jmGetThumbnail, "getThumbnail", "()Landroid/graphics/Bitmap;"),
};

// Does not run the look-up itself, as JNIFind is private to the class; callers must do that before
// passing an identifier.
std::unique_ptr<Android::Graphics::Bitmap> bitmapOf(jobject instance, const jni_bridge::MethodId& method,
                                                    const char* nullText) {
  // A global reference, because the bitmap wrapper is used after this call has ended.
  auto bitmap = JavaCall::onInstance(instance, method).nullAnswerLogs(nullText).answer<jni_bridge::GlobalReference>({});
  // A null answer gives a null pointer, not an empty wrapper.
  return bitmap ? std::make_unique<Android::Graphics::Bitmap>(bitmap.release()) : nullptr;
}

}  // namespace

void KivoModScreenshot::JNIFind() { _jcKivoModScreenshot.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::None); }

std::unique_ptr<Android::Graphics::Bitmap> KivoModScreenshot::getImage() {
  JNIFind();
  return bitmapOf(GetInstance(), _jmGetImage, "_jmGetImage returned null");
}

std::unique_ptr<Android::Graphics::Bitmap> KivoModScreenshot::getThumbnail() {
  JNIFind();
  return bitmapOf(GetInstance(), _jmGetThumbnail, "_jmGetThumbnail returned null");
}

}  // namespace tv::kivo::console::api::content
