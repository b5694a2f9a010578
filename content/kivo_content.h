// The console's community content service object: whether community content
// is there and ready, and new items. Owns a global reference.
#pragma once

#include <jni.h>

#include <memory>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace tv::kivo::console::api::content {

class KivoMod;

class KivoContent {
 public:
  // The orders of the published search.
  enum class SortMethod { Rating = 0, CreatedAt = 1, UpdatedAt = 2 };
  // The name Java takes for an order.
  static const char* nameOf(SortMethod method);

  // Adopts a global reference made by the producer.
  explicit KivoContent(jobject instance) : _instance(instance) {}

  // A new item of this console's user, or null.
  std::unique_ptr<KivoMod> create();
  bool isAvailable();
  bool isInitialized();

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcKivoContent;
  static inline jni_bridge::MethodId _jmCreate{"_jmCreate"};
  static inline jni_bridge::MethodId _jmIsAvailable{"_jmIsAvailable"};
  static inline jni_bridge::MethodId _jmIsInitialized{"_jmIsInitialized"};

 private:
  static void JNIFind();
  jni_bridge::GlobalReference _instance;
};

}  // namespace tv::kivo::console::api::content
