// The base of everything the engine owns (scene objects, components, resources)
// and the checked handle through which one refers to another: a handle reads
// empty as soon as its target is destroyed, so nothing ever dangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::string& name() const { return name_ != nullptr ? *name_ : noName(); }
  void setName(std::string name) { name_ = name.empty() ? nullptr : std::make_unique<std::string>(std::move(name)); }

  // True from the moment the engine destroys the object (its memory is
  // released later, at the end of the frame, so callers on the stack are safe).
  bool destroyed() const { return destroyed_; }

 protected:
  // Copies (of components, by instantiate) keep the name and nothing else.
  Object(const Object& other) : std::enable_shared_from_this<Object>() { setName(other.name()); }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Gui;
  static const std::string& noName() {
    static const std::string none;
    return none;
  }
  // The frame never reads these: they are kept small, so that the members a
  // frame does read in the classes built on this one share its first cache
  // line. The name lies out of line.
  std::unique_ptr<std::string> name_;
  // The engine's list slot of a scene object or component.
  uint32_t engineSlot_ = 0;
  // Where the GUI last kept this owner's layout: a hint the GUI checks.
  uint32_t guiLayout_ = UINT32_MAX;
  bool destroyed_ = false;
};

// A weak, checked reference. get() is null once the target has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
  Handle(T* target) {
    if (target != nullptr) {
      target_ = std::shared_ptr<T>(target->shared_from_this(), target);
      raw_ = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  // Engine objects live on the engine's thread, so a target still owned is
  // read through the kept pointer: no reference is taken and dropped per read.
  T* get() const { return raw_ != nullptr && !target_.expired() && !raw_->destroyed() ? raw_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    target_.reset();
    raw_ = nullptr;
  }

 private:
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;
};

}  // namespace engine
