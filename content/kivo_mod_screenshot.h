// One screenshot of a community content item, as a full image and a
// thumbnail, each answered as a new bitmap. Owns a global reference.
#pragma once

#include <jni.h>

#include <memory>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace Android::Graphics {
class Bitmap;
}

namespace tv::kivo::console::api::content {

class KivoModScreenshot {
 public:
  // Adopts a global reference made by the producer.
  explicit KivoModScreenshot(jobject instance) : _instance(instance) {}

  std::unique_ptr<Android::Graphics::Bitmap> getImage();
  std::unique_ptr<Android::Graphics::Bitmap> getThumbnail();

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcKivoModScreenshot;
  static inline jni_bridge::MethodId _jmGetImage{"_jmGetImage"};
  static inline jni_bridge::MethodId _jmGetThumbnail{"_jmGetThumbnail"};

 private:
  static void JNIFind();
  jni_bridge::GlobalReference _instance;
};

}  // namespace tv::kivo::console::api::content
