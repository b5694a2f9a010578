// Sending one kind of UI event to an object (every handler of it on the
// object), or up the hierarchy to the first object that handles it.
#pragma once

#include "engine/scene_object.h"
#include "engine/ui_event_handlers.h"

namespace engine::ui_events {

// The object's components that take events of kind H now (enabled, on an
// active object), in the order they were added.
template <class H>
std::vector<H*> handlersOn(const SceneObject& object) {
  std::vector<H*> found;
  if (!object.activeInHierarchy()) return found;
  for (const auto& component : object.components()) {
    if (component->destroyed() || !component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(component.get())) found.push_back(handler);
  }
  return found;
}

template <class H>
bool canHandle(const SceneObject* object) {
  return object != nullptr && !handlersOn<H>(*object).empty();
}

// Calls `event` on every handler of kind H on the object; true if there was one.
template <class H, class Data, class Given>
bool execute(SceneObject* target, Given& data, void (H::*event)(Data&)) {
  if (target == nullptr) return false;
  const Handle<SceneObject> alive(target);
  bool handled = false;
  for (H* handler : handlersOn<H>(*target)) {
    // A handler may destroy the object (or its siblings) mid-send.
    if (!alive || dynamic_cast<Component*>(handler)->destroyed()) break;
    (handler->*event)(data);
    handled = true;
  }
  return handled;
}

// The object itself or its nearest parent that handles H; null if none does.
template <class H>
SceneObject* getEventHandler(SceneObject* object) {
  for (SceneObject* at = object; at != nullptr; at = at->parent()) {
    if (canHandle<H>(at)) return at;
  }
  return nullptr;
}

// Sends to the first object up from `root` that handles H; that object, or null.
template <class H, class Data, class Given>
SceneObject* executeHierarchy(SceneObject* root, Given& data, void (H::*event)(Data&)) {
  SceneObject* handler = getEventHandler<H>(root);
  return execute(handler, data, event) ? handler : nullptr;
}

}  // namespace engine::ui_events
