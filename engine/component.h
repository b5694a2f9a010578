// The base of every component: its place on a scene object, its enabled flag,
// the life-cycle steps the engine calls, scheduling by name and routines.
//
// Life cycle, as the engine runs it:
//   onCreate   once, when the component comes to life on an object active in
//              the hierarchy (at once when added to one, else on activation;
//              in a scene being built, after every object of it is set up)
//   onEnable   after onCreate, and whenever it becomes enabled and active again
//   onStart    once, in the start pass before its first onUpdate
//   onPhysicsStep  every fixed 0.02 s step of game time (before onUpdate)
//   onUpdate / onLateUpdate  every frame
//   onPostRender  every frame after the render step, for components on an
//              object with an enabled camera (whether or not a renderer drew)
//   onGui      every GUI pass
//   onDisable  when disabled or its object leaves the active hierarchy
//   onDestroy  once, when destroyed (only if onCreate ran)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/method_table.h"
#include "engine/object.h"
#include "engine/object_arena.h"
#include "engine/routine.h"
#include "engine/state_writer.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  Component() = default;

  SceneObject& sceneObject() const { return *owner_; }
  // Defined inline with SceneObject (scene_object.h): every per-frame step asks for it.
  inline Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy, with onEnable delivered.
  bool isActiveAndEnabled() const { return enableDelivered_; }

  // Calls the method named `method` of this component's table after `delay`
  // seconds of game time.
  void invoke(std::string_view method, double delay);
  // As invoke, then again every `rate` seconds; with a delay of 0 the first
  // call happens at once.
  void invokeRepeating(std::string_view method, double delay, double rate);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking() const;
  bool isInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  // The methods callable by name; a class that has some overrides this.
  virtual const MethodTable& methods() const { return MethodTable::none(); }
  // Fields published for state dumps and inspectors; run-time state marked
  // read-only. Settings published from members can be edited live (editSetting).
  virtual void publishState(StateWriter& writer) const;
  // True when these bytes lie inside this component's own object (known for
  // components made by addComponent and their copies).
  bool owns(const void* address, std::size_t size) const;
  // The class name shown in dumps (the C++ class name without namespaces).
  virtual std::string typeName() const;
  // A copy for Engine::instantiate; classes that can be copied override it:
  //   std::shared_ptr<Component> clone() const override { return copyOf(*this); }
  virtual std::shared_ptr<Component> clone() const { return nullptr; }

 protected:
  // A copy is a new component: same settings, not yet attached or alive.
  Component(const Component& other) : Object(other), enabled_(other.enabled_), objectSize_(other.objectSize_) {}

  // For clone(): the copy lives where the engine of this component's object
  // keeps its components (on the heap for a component on no object).
  template <class T>
  std::shared_ptr<T> copyOf(const T& self) const {
    static_assert(std::is_base_of_v<Component, T>);
    if (const std::shared_ptr<ObjectArena>& arena = ownersArena()) return makeInArena<T>(arena, self);
    return std::make_shared<T>(self);
  }

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onPostRender() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Scheduler;

  // The repeating steps. Each runs from a list of its own; the default does
  // nothing but mark the step as not replaced, so the engine drops the
  // component from that list after one call. The defaults are private so
  // that no override can call one and be dropped by mistake.
  virtual void onPhysicsStep();
  virtual void onUpdate();
  virtual void onLateUpdate();
  virtual void onGui();
  const std::shared_ptr<ObjectArena>& ownersArena() const;
  enum StepBit : unsigned char { PhysicsStepBit = 1, UpdateBit = 2, LateUpdateBit = 4, GuiBit = 8 };

  // What every step of a walk reads (these flags, and the owner for
  // transform()) follows the base's few members, so with the vtable pointer
  // it fills the object's first cache line and a visit touches only that.
  bool enableDelivered_ = false;
  bool started_ = false;
  // The StepBits of the repeating steps whose default has run.
  unsigned char defaultSteps_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  SceneObject* owner_ = nullptr;
  // The first of this component's invocations and routines in the scheduler's chains.
  mutable uint32_t firstInvocation_ = UINT32_MAX;
  mutable uint32_t firstRoutine_ = UINT32_MAX;
  std::size_t objectSize_ = 0;  // of the most derived class, set by addComponent
};

}  // namespace engine
