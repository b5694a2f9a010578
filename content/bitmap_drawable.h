// A drawable that is one bitmap, held as handed over; its class and its one
// method are found once, at the static set-up, which logs what it found.
#pragma once

#include <jni.h>

#include <memory>

#include "content/bitmap.h"
#include "content/drawable.h"
#include "platform/java/java_class.h"

namespace Android::Graphics::Drawables {

class BitmapDrawable {
 public:
  BitmapDrawable() = default;
  // The same reference as the drawable's, not a new one.
  explicit BitmapDrawable(const Drawable& drawable) : _instance(drawable.Instance()) {}

  // The drawable's bitmap, borrowing the answer's local reference.
  std::unique_ptr<Android::Graphics::Bitmap> getBitmap() const;

  jobject Instance() const { return _instance; }
  void Instance(jobject instance) { _instance = instance; }

  static jni_bridge::JavaClass _jcBitmapDrawable;
  static inline jni_bridge::MethodId _jmGetBitmap{"_jmGetBitmap"};

 private:
  jobject _instance = nullptr;
};

}  // namespace Android::Graphics::Drawables
