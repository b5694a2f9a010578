// The bitmap's and the compress format's tables and operations.
#include "content/bitmap.h"

#include "content/byte_array_output_stream.h"
#include "engine/log.h"
#include "platform/java/java_call.h"

namespace Android::Graphics {

using jni_bridge::JavaCall;

// Calls Java's Bitmap.compress and reads the PNG constant through JNI. Each operation runs its
// class's JNIFind first, because the call needs the member ids that the look-up tables name. A
// format from PNG and a Java stream are then passed to compress, which writes the encoded picture
// into that stream.
jni_bridge::JavaClass Bitmap::_jcBitmap{"_jcBitmap", "android/graphics/Bitmap"};
jni_bridge::JavaClass Bitmap::CompressFormat::_jcCompressFormat{"_jcCompressFormat",
                                                                "android/graphics/Bitmap$CompressFormat"};

namespace {

constexpr jni_bridge::Member BitmapLookUp[] = {
    jni_bridge::method(Bitmap::_jmCompress, "compress",
                       "(Landroid/graphics/Bitmap$CompressFormat;ILjava/io/OutputStream;)Z"),
};

constexpr jni_bridge::Member CompressFormatLookUp[] = {
    jni_bridge::staticField(Bitmap::CompressFormat::_jfPNG, "PNG", "Landroid/graphics/Bitmap$CompressFormat;"),
};

}  // namespace

void Bitmap::JNIFind() { _jcBitmap.lookUp(BitmapLookUp, jni_bridge::ExceptionGuard::Catch); }

std::unique_ptr<Bitmap> Bitmap::borrowing(jobject localInstance) {
  // Built from null so that owned_ holds nothing; only the plain pointer is set afterwards.
  // Dispose then clears the pointer without deleting a reference that belongs to the current JNI
  // call.
  auto bitmap = std::make_unique<Bitmap>(nullptr);
  bitmap->_instance = localInstance;
  return bitmap;
}

void Bitmap::compress(const CompressFormat* format, int quality, const java::io::ByteArrayOutputStream* stream) {
  JNIFind();
  auto call = JavaCall::onInstance(_instance, _jmCompress);
  if (!call) return;
  // Both wrappers can exist around a null handle, for instance a stream whose Java object could
  // not be made, so the handle is tested as well as the pointer.
  if (format == nullptr || format->Instance() == nullptr) {
    ::engine::Log::error("format is not initialized");
    return;
  }
  if (stream == nullptr || stream->GetInstance() == nullptr) {
    ::engine::Log::error("stream is not initialized");
    return;
  }
  call.answer(false, format->Instance(), quality, stream->GetInstance());
}

void Bitmap::CompressFormat::JNIFind() {
  _jcCompressFormat.lookUp(CompressFormatLookUp, jni_bridge::ExceptionGuard::Catch);
}

std::unique_ptr<Bitmap::CompressFormat> Bitmap::CompressFormat::PNG() {
  JNIFind();
  jni_bridge::LocalReference value = JavaCall::onClass(_jcCompressFormat, _jfPNG)
                                         .nullAnswerLogs("Failed to get PNG field")
                                         .answer<jni_bridge::LocalReference>({});
  if (!value) return nullptr;
  // The holder keeps a bare jobject and never deletes it. Being a local reference, it is valid
  // only on this thread and until the current native call returns, so the format must not be
  // cached.
  return GetObject(value.release());
}

std::unique_ptr<Bitmap::CompressFormat> Bitmap::CompressFormat::GetObject(jobject instance) {
  auto format = std::make_unique<CompressFormat>();
  format->Instance(instance);
  return format;
}

}  // namespace Android::Graphics
