// Owners of JNI references: a local reference that must not outlive the
// engine's call into the system, and a global one that its owner deletes once.
#pragma once

#include <jni.h>

#include <utility>

namespace jni_bridge {

enum class ReferenceKind { Local, Global };

// Deletes its reference once: at dispose() or when it goes out of scope.
template <ReferenceKind Kind>
class Reference {
 public:
  Reference() = default;
  // Adopts the reference as it is.
  explicit Reference(jobject handle) : handle_(handle) {}
  Reference(Reference&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Reference& operator=(Reference&& other) noexcept {
    if (this != &other) {
      dispose();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  ~Reference() { dispose(); }

  jobject get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives the reference up without deleting it.
  jobject release() { return std::exchange(handle_, nullptr); }
  void dispose();

 private:
  jobject handle_ = nullptr;
};

using LocalReference = Reference<ReferenceKind::Local>;
using GlobalReference = Reference<ReferenceKind::Global>;

// A new global reference to the same object; the local one is deleted at once.
GlobalReference promote(LocalReference local);

}  // namespace jni_bridge
