// A Java output stream held as a global reference that its owner disposes;
// the data files of a community content item are written through it.
#pragma once

#include <jni.h>

#include <cstdint>
#include <vector>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace Java::IO {

class OutputStream {
 public:
  // Adopts a global reference made by the producer.
  explicit OutputStream(jobject instance) : _instance(instance) {}

  void write(const std::vector<uint8_t>& bytes);
  void close();

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcOutputStream;
  static inline jni_bridge::MethodId _jmClose{"_jmClose"};
  static inline jni_bridge::MethodId _jmWrite{"_jmWrite"};

 private:
  static void JNIFind();

  jni_bridge::GlobalReference _instance;
};

}  // namespace Java::IO
