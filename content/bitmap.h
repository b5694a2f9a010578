// A Java bitmap, the picture of a screenshot or a controller button, and its
// compress format. A bitmap owns a global reference that its owner disposes,
// unless it only borrows a local one (a drawable's bitmap, used in one call).
#pragma once

#include <jni.h>

#include <memory>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace java::io {
class ByteArrayOutputStream;
}

namespace Android::Graphics {

class Bitmap {
 public:
  // The formats compress offers; a holder of the enum value handed over.
  class CompressFormat {
   public:
    CompressFormat() = default;
    // A new holder of the static field "PNG" at every read, or null.
    static std::unique_ptr<CompressFormat> PNG();
    static std::unique_ptr<CompressFormat> GetObject(jobject instance);

    jobject Instance() const { return _instance; }
    void Instance(jobject instance) { _instance = instance; }

    static jni_bridge::JavaClass _jcCompressFormat;
    static inline jni_bridge::FieldId _jfPNG{"_jfPNG"};

   private:
    static void JNIFind();

    jobject _instance = nullptr;
  };

  // Adopts a global reference made by the producer.
  explicit Bitmap(jobject instance) : _instance(instance), owned_(instance) {}
  // Wraps a local reference without owning it: Dispose leaves it to the call's end.
  static std::unique_ptr<Bitmap> borrowing(jobject localInstance);

  // Writes the picture into the stream; the Java answer is dropped. Nothing
  // is called without a format and a stream.
  void compress(const CompressFormat* format, int quality, const java::io::ByteArrayOutputStream* stream);

  jobject GetInstance() const { return _instance; }
  void Dispose() {
    owned_.dispose();
    _instance = nullptr;
  }

  static jni_bridge::JavaClass _jcBitmap;
  static inline jni_bridge::MethodId _jmCompress{"_jmCompress"};

 private:
  static void JNIFind();

  jobject _instance = nullptr;
  jni_bridge::GlobalReference owned_;
};

}  // namespace Android::Graphics
