// The bitmap drawable's set-up table and its one call.
#include "content/bitmap_drawable.h"

#include "platform/java/java_call.h"

namespace Android::Graphics::Drawables {

namespace {

constexpr jni_bridge::Member SetUpLookUp[] = {
    jni_bridge::method(BitmapDrawable::_jmGetBitmap, "getBitmap", "()Landroid/graphics/Bitmap;"),
};

}  // namespace

jni_bridge::JavaClass BitmapDrawable::_jcBitmapDrawable{"_jcBitmapDrawable", "android/graphics/drawable/BitmapDrawable",
                                                        jni_bridge::FoundLines::Logged, SetUpLookUp};

std::unique_ptr<Android::Graphics::Bitmap> BitmapDrawable::getBitmap() const {
  _jcBitmapDrawable.get();  // the static set-up, before the first use of the class
  jni_bridge::LocalReference bitmap = jni_bridge::JavaCall::onInstance(_instance, _jmGetBitmap)
                                          .nullAnswerLogs("Failed to get bitmap")
                                          .answer<jni_bridge::LocalReference>({});
  if (!bitmap) return nullptr;
  return Android::Graphics::Bitmap::borrowing(bitmap.release());
}

}  // namespace Android::Graphics::Drawables
