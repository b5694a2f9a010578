// Component helpers: enabling, scheduling by name and routines go through the engine.
#include "engine/component.h"

#include <cstdint>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/engine.h"

namespace engine {

// Passes a component's requests on to the engine of the scene object that owns it: a changed
// enabled flag goes to life-cycle delivery, named calls and routines to the scheduler. The
// scheduling methods use owner_ unchecked, so a component must be attached before they are called.
// The default repeating steps at the end set bits that the engine reads after a walk, to take the
// component off that step's list.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ != nullptr && !destroyed()) owner_->engine().componentEnabledChanged(*this);
}

void Component::invoke(std::string_view method, double delay) {
  owner_->engine().scheduler().invoke(*this, method, delay, 0.0, false);
}

void Component::invokeRepeating(std::string_view method, double delay, double rate) {
  owner_->engine().scheduler().invoke(*this, method, delay, rate, true);
}

void Component::cancelInvoke() { owner_->engine().scheduler().cancel(*this); }
void Component::cancelInvoke(std::string_view method) { owner_->engine().scheduler().cancel(*this, method); }
bool Component::isInvoking() const { return owner_->engine().scheduler().isInvoking(*this); }
bool Component::isInvoking(std::string_view method) const {
  return owner_->engine().scheduler().isInvoking(*this, method);
}

void Component::startRoutine(Routine routine) {
  if (destroyed() || !owner_->activeInHierarchy()) return;  // an inactive object runs no routine
  owner_->engine().scheduler().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() { owner_->engine().scheduler().stopRoutines(*this); }

// A computed value: a change must go through setEnabled, which tells the component.
void Component::publishState(StateWriter& writer) const { writer.field("enabled", enabled()); }

bool Component::owns(const void* address, std::size_t size) const {
  // Casting to void with dynamic_cast gives the start of the most derived object, which is what
  // objectSize_ measures.
  const auto begin = reinterpret_cast<std::uintptr_t>(dynamic_cast<const void*>(this));
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  // Checking size first keeps the unsigned subtraction from wrapping. In a 64-byte object, 8 bytes
  // at offset 56 are inside (56 <= 56) and at offset 60 are not.
  return at >= begin && size <= objectSize_ && at - begin <= objectSize_ - size;
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler returns a malloc'd buffer, so it is released with std::free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

const std::shared_ptr<ObjectArena>& Component::ownersArena() const {
  static const std::shared_ptr<ObjectArena> none;
  return owner_ != nullptr ? owner_->engine().arena() : none;
}

void Component::onPhysicsStep() { defaultSteps_ |= PhysicsStepBit; }
void Component::onUpdate() { defaultSteps_ |= UpdateBit; }
void Component::onLateUpdate() { defaultSteps_ |= LateUpdateBit; }
void Component::onGui() { defaultSteps_ |= GuiBit; }

}  // namespace engine
