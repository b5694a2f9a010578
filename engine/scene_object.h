// Scene objects: name, tag, own active flag and active-in-hierarchy, a place
// in the transform hierarchy, and the components attached to them. The engine
// owns every scene object; others hold Handle<SceneObject>.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/object_arena.h"
#include "engine/transform.h"

namespace engine {

class Engine;

class SceneObject final : public Object {
 public:
  // Creates an object in the active scene (use Engine::createObject or this).
  static SceneObject& create(std::string name);

  explicit SceneObject(Engine& engine) : engine_(engine), transform_(*this) {}

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Adds a component; it comes to life at once when this object is active in
  // the hierarchy (and no scene is being built), else on activation.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = makeInArena<T>(arena(), std::forward<Args>(args)...);
    component->objectSize_ = sizeof(T);
    T& result = *component;
    attach(std::move(component));
    return result;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !found->destroyed()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !found->destroyed()) out.push_back(found);
    }
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = getComponent<T>()) return found;
    for (SceneObject* child : children_) {
      if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Marks this root object (and so its hierarchy) to survive scene loads.
  void keepAcrossLoads();
  bool keptAcrossLoads() const;
  // The build index of the scene this object belongs to (-1 when kept across loads).
  int sceneIndex() const { return sceneIndex_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* found : getComponents<T>()) out.push_back(found);
    for (SceneObject* child : children_) child->collectInChildren<T>(out, includeInactive);
  }
  void attach(std::shared_ptr<Component> component);
  // The engine's arena, where components live beside their objects.
  const std::shared_ptr<ObjectArena>& arena() const;
  void refreshActiveInHierarchy();

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keptAcrossLoads_ = false;
  int sceneIndex_ = -1;
  // What a per-frame step reads of its object (the engine, the parent and the
  // transform's local pose, which a move of a root reads together) fills a
  // cache line of its own.
  alignas(64) SceneObject* parent_ = nullptr;
  Engine& engine_;
  Transform transform_;
  std::string tag_ = "Untagged";
  std::vector<SceneObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return owner_->transform(); }

inline Transform* Transform::parent() const {
  SceneObject* parent = owner_.parent_;
  return parent != nullptr ? &parent->transform_ : nullptr;
}

inline void Transform::translate(glm::vec3 offset, Space space) {
  if (owner_.parent_ != nullptr) {
    translateChild(offset, space);
    return;
  }
  // A root's world pose is its local one: no world pose to derive first, and a
  // known one stays known.
  localPosition_ += space == Space::Self ? localRotation_ * offset : offset;
  if (!worldValid_) return;
  world_.position = localPosition_;
  world_.noteUnmoved();
  if (!owner_.children_.empty()) invalidateChildren();
}

}  // namespace engine
