// The accessor pattern of the game's single components (game manager, input
// facade): the registered one, else a fresh scene object carrying a new one.
#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_object.h"

// With nothing registered (or the registered one destroyed) a new object named
// `objectName` is created with a T, which comes to life at once. Otherwise the
// first active T among the loaded scenes is looked up and registered; that may
// be none when the registered one sits on an inactive object.
template <class T>
T* registeredInstance(engine::Handle<T>& registered, const char* objectName) {
  engine::Engine& engine = engine::Engine::current();
  if (!registered) {
    T& created = engine.createObject(objectName).template addComponent<T>();
    registered = &created;
    return &created;
  }
  T* found = engine.findFirst<T>();
  registered = found;
  return found;
}
