// The Java bitmap factory, used class-level only: bitmaps decoded from
// encoded bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/bitmap.h"
#include "platform/java/java_class.h"

namespace Android::Graphics {

class BitmapFactory {
 public:
  BitmapFactory() = default;

  // A new bitmap holding a global reference, or null when the bytes from
  // offset are no picture.
  static std::unique_ptr<Bitmap> decodeByteArray(const std::vector<uint8_t>& buffer, int offset, int length);

  static jni_bridge::JavaClass _jcBitmapFactory;
  static inline jni_bridge::MethodId _jmDecodeByteArray{"_jmDecodeByteArray"};

 private:
  static void JNIFind();
};

}  // namespace Android::Graphics
