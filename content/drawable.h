// A drawable of the Android runtime, held as handed over (a local reference
// of the current call, never released by hand). Its class is never looked up.
#pragma once

#include <jni.h>

#include <memory>

namespace Android::Graphics::Drawables {

class Drawable {
 public:
  Drawable() = default;
  static std::unique_ptr<Drawable> GetObject(jobject instance) {
    auto drawable = std::make_unique<Drawable>();
    drawable->Instance(instance);
    return drawable;
  }

  jobject Instance() const { return _instance; }
  void Instance(jobject instance) { _instance = instance; }

  static constexpr jclass _jcDrawable = nullptr;

 private:
  jobject _instance = nullptr;
};

}  // namespace Android::Graphics::Drawables
