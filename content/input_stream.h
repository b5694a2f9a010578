// A Java input stream held as a global reference that its owner disposes;
// the data files of a community content item are read through it.
#pragma once

#include <jni.h>

#include <cstdint>
#include <vector>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace Java::IO {

class InputStream {
 public:
  // Adopts a global reference made by the producer.
  explicit InputStream(jobject instance) : _instance(instance) {}

  // Fills bytes from the front with what was read; answers the count, or -1
  // at the end of the stream or on failure. Bytes beyond the count keep their values.
  int read(std::vector<uint8_t>& bytes);
  void close();

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcInputStream;
  static inline jni_bridge::MethodId _jmClose{"_jmClose"};
  static inline jni_bridge::MethodId _jmRead{"_jmRead"};

 private:
  static void JNIFind();

  jni_bridge::GlobalReference _instance;
};

}  // namespace Java::IO
