// Activation, the hierarchy cache and component attachment of scene objects.
#include "engine/scene_object.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// The engine hears of a change only when the effective state flips: under an inactive parent,
// setActive(true) sets activeSelf_ but activeInHierarchy_ stays false, so nothing is announced.
void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  refreshActiveInHierarchy();
  if (wasActive != activeInHierarchy_) engine_.activeStateChanged(*this, activeInHierarchy_);
}

void SceneObject::refreshActiveInHierarchy() {
  // Uses the parent's cached value, so a parent must be refreshed before its children.
  activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  for (SceneObject* child : children_) child->refreshActiveInHierarchy();
}

void SceneObject::attach(std::shared_ptr<Component> component) {
  // Set before the engine is notified, because Component::transform() dereferences owner_.
  component->owner_ = this;
  components_.push_back(component);
  engine_.componentAttached(*component);
}

const std::shared_ptr<ObjectArena>& SceneObject::arena() const { return engine_.arena(); }

void SceneObject::keepAcrossLoads() {
  if (parent_ != nullptr) {
    Log::error("Only root objects can be kept across scene loads: '{0}'", name());
    return;
  }
  keptAcrossLoads_ = true;
  // Descendants keep their own sceneIndex_; only the root's changes here.
  sceneIndex_ = -1;
}

bool SceneObject::keptAcrossLoads() const {
  // Only the topmost ancestor's flag counts, so reparenting can change the answer.
  const SceneObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->keptAcrossLoads_;
}

}  // namespace engine
