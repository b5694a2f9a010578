// A Java byte-array output stream that this wrapper creates itself, held as a
// local reference for the length of the engine's current call.
#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace java::io {

class ByteArrayOutputStream {
 public:
  // A new, empty Java stream; the handle stays zero when it cannot be made.
  ByteArrayOutputStream();

  void close();
  int size() const;
  // A copy of the bytes written so far.
  std::optional<std::vector<uint8_t>> toByteArray() const;

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcByteArrayOutputStream;
  static inline jni_bridge::MethodId _jmConstructor{"_jmConstructor"};
  static inline jni_bridge::MethodId _jmClose{"_jmClose"};
  static inline jni_bridge::MethodId _jmSize{"_jmSize"};
  static inline jni_bridge::MethodId _jmToByteArray{"_jmToByteArray"};

 private:
  static void JNIFind();

  jni_bridge::LocalReference _instance;
};

}  // namespace java::io
