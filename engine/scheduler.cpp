// Invocations by name and routine resumption, run once per frame after the
// per-frame steps.
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/system_call.h"

namespace engine {

// Room for the pending entries of a busy scene from the start, so the first
// time many fall due together is not a frame that allocates.
constexpr size_t ReservedEntries = 64;

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
  invocations_.reserve(ReservedEntries);
  routines_.reserve(ReservedEntries);
  due_.reserve(ReservedEntries);
}

Scheduler::~Scheduler() {
  for (auto& entry : routines_) {
    if (entry.routine) entry.routine.destroy();
  }
}

void Scheduler::invoke(Component& target, std::string_view method, double delay, double rate, bool repeating) {
  const MethodTable::Method* body = target.methods().find(method);
  if (body == nullptr) {
    Log::error("Trying to invoke method {0}.{1} that does not exist", target.typeName(), method);
    return;
  }
  invocations_.push_back({Handle<Component>(&target), &target, std::string(method), body, clock_.time() + delay, rate,
                          repeating, false, nextOrder_++});
  if (repeating && delay <= 0.0) {
    // The first call of a repeating invocation without delay happens at once.
    invocations_.back().due = clock_.time() + rate;
    call(invocations_.size() - 1);
  }
}

size_t Scheduler::indexOf(uint64_t order) const {
  for (size_t i = 0; i < invocations_.size(); ++i) {
    if (invocations_[i].order == order) return i;
  }
  return invocations_.size();
}

void Scheduler::call(size_t index) {
  Invocation& invocation = invocations_[index];
  Component* target = invocation.target.get();
  if (target == nullptr) {
    invocation.cancelled = true;
    return;
  }
  // Read everything before the call: the method may add invocations and move the entry.
  const MethodTable::Method& body = *invocation.body;
  const uint64_t order = invocation.order;
  SystemCall call;
  try {
    body(*target, std::string());
  } catch (const std::exception& failure) {
    const size_t now = indexOf(order);
    Log::error("{0}.{1} failed: {2}", target->typeName(),
               now < invocations_.size() ? invocations_[now].method : std::string("?"), failure.what());
  }
}

void Scheduler::cancel(const Component& target) {
  for (auto& invocation : invocations_) {
    if (invocation.owner == &target) invocation.cancelled = true;
  }
  if (passDepth_ == 0) sweep();
}

void Scheduler::cancel(const Component& target, std::string_view method) {
  for (auto& invocation : invocations_) {
    if (invocation.owner == &target && invocation.method == method) invocation.cancelled = true;
  }
  if (passDepth_ == 0) sweep();
}

bool Scheduler::isInvoking(const Component& target) const {
  return std::any_of(invocations_.begin(), invocations_.end(),
                     [&](const Invocation& each) { return each.owner == &target && !each.cancelled; });
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& each) {
    return each.owner == &target && !each.cancelled && each.method == method;
  });
}

void Scheduler::startRoutine(Component& target, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  routines_.push_back({Handle<Component>(&target), &target, handle, 0.0, 0, false, false});
  ++passDepth_;
  RoutineEntry entry = routines_.back();
  const bool alive = resume(entry);
  --passDepth_;
  // resume may have started further routines; find this one again by its coroutine.
  for (auto& each : routines_) {
    if (each.routine == handle) {
      const bool stopRequestedMeanwhile = each.stopRequested;
      each = entry;
      each.stopRequested = stopRequestedMeanwhile || !alive;
      break;
    }
  }
  if (passDepth_ == 0) sweep();
}

bool Scheduler::resume(RoutineEntry& entry) {
  if (entry.stopRequested || !entry.target) return false;
  entry.running = true;
  entry.routine.promise().wait = {};
  {
    SystemCall call;
    entry.routine.resume();
  }
  entry.running = false;
  auto& promise = entry.routine.promise();
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& failure) {
      Log::error("A routine failed: {0}", failure.what());
    } catch (...) {
      Log::error("A routine failed");
    }
    return false;
  }
  if (entry.routine.done()) return false;
  if (promise.wait.kind == RoutineWait::Kind::Seconds) {
    entry.resumeAt = clock_.time() + promise.wait.seconds;
    entry.resumeFrame = clock_.frameCount();
  } else {
    entry.resumeAt = clock_.time();
    entry.resumeFrame = clock_.frameCount() + 1;
  }
  return true;
}

void Scheduler::stopRoutines(const Component& target) {
  for (auto& entry : routines_) {
    if (entry.owner == &target) entry.stopRequested = true;
  }
  if (passDepth_ == 0) sweep();
}

size_t Scheduler::routineCount(const Component& target) const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& each) {
    return each.owner == &target && !each.stopRequested;
  }));
}

void Scheduler::forget(const Component& target) {
  cancel(target);
  stopRoutines(target);
}

void Scheduler::runDue() {
  ++passDepth_;
  const double now = clock_.time();
  // Invocations: those present at the start of the pass, in the order they fall due.
  due_.clear();
  for (const auto& invocation : invocations_) {
    if (!invocation.cancelled && invocation.due <= now + Clock::TimeTolerance) due_.push_back(invocation.order);
  }
  std::sort(due_.begin(), due_.end(), [&](uint64_t a, uint64_t b) {
    const Invocation& first = invocations_[indexOf(a)];
    const Invocation& second = invocations_[indexOf(b)];
    return first.due != second.due ? first.due < second.due : a < b;
  });
  for (uint64_t order : due_) {
    size_t index = indexOf(order);
    if (index == invocations_.size() || invocations_[index].cancelled) continue;
    if (!invocations_[index].repeating) {
      invocations_[index].cancelled = true;
      call(index);
      continue;
    }
    // A repeating entry keeps its own beat; it catches up if frames are long.
    const double step = invocations_[index].rate > 0.0 ? invocations_[index].rate : 0.0;
    for (int calls = 0; calls < 1000; ++calls) {
      Invocation& entry = invocations_[index];
      entry.due = step > 0.0 ? entry.due + step : now + Clock::TimeTolerance * 2;
      call(index);
      index = indexOf(order);
      if (index == invocations_.size() || invocations_[index].cancelled || step <= 0.0 ||
          invocations_[index].due > now + Clock::TimeTolerance) {
        break;
      }
    }
  }
  // Routines present at the start of the pass whose wait is over.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry entry = routines_[i];
    if (entry.stopRequested || entry.running) continue;
    if (clock_.frameCount() < entry.resumeFrame || now + Clock::TimeTolerance < entry.resumeAt) continue;
    const bool alive = resume(entry);
    RoutineEntry& slot = routines_[i];  // resume may have grown the vector
    const bool stopRequestedMeanwhile = slot.stopRequested;
    slot = entry;
    slot.stopRequested = stopRequestedMeanwhile || !alive;
  }
  --passDepth_;
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(invocations_, [](const Invocation& each) { return each.cancelled; });
  for (auto& entry : routines_) {
    if (entry.stopRequested && !entry.running && entry.routine) {
      entry.routine.destroy();
      entry.routine = {};
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& each) { return !each.routine; });
}

}  // namespace engine
