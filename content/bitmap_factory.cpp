// The bitmap factory's table and its one call.
#include "content/bitmap_factory.h"

#include "platform/java/java_call.h"

namespace Android::Graphics {

// Decodes a range of encoded bytes into a Bitmap with one static Java call, after JNIFind has
// looked up the class and method.
jni_bridge::JavaClass BitmapFactory::_jcBitmapFactory{"_jcBitmapFactory", "android/graphics/BitmapFactory"};

namespace {

constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::staticMethod(BitmapFactory::_jmDecodeByteArray, "decodeByteArray", "([BII)Landroid/graphics/Bitmap;"),
};

}  // namespace

void BitmapFactory::JNIFind() { _jcBitmapFactory.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch); }

std::unique_ptr<Bitmap> BitmapFactory::decodeByteArray(const std::vector<uint8_t>& buffer, int offset, int length) {
  JNIFind();
  // Asked for as a global reference so that the bitmap can outlive the current native call.
  jni_bridge::GlobalReference bitmap = jni_bridge::JavaCall::onClass(_jcBitmapFactory, _jmDecodeByteArray)
                                           .nullAnswerLogs("decodeByteArray returned null bitmap")
                                           .answer<jni_bridge::GlobalReference>({}, buffer, offset, length);
  if (!bitmap) return nullptr;
  // Release passes the reference to the new Bitmap, whose owner must call Dispose when done with
  // it.
  return std::make_unique<Bitmap>(bitmap.release());
}

}  // namespace Android::Graphics
