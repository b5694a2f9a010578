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

namespace {
// The entry a slot held when it was noted, unless it left and the slot was reused.
template <class Entry>
bool stillThere(const ChainedSlots<Entry>& entries, uint32_t slot, uint64_t order) {
  return entries.live(slot) && entries[slot].order == order;
}
}  // namespace

// Room for the pending entries of a busy scene from the start, so the first
// time many fall due together is not a frame that allocates.
constexpr size_t ReservedEntries = 64;

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
  invocations_.reserve(ReservedEntries);
  routines_.reserve(ReservedEntries);
  for (auto* list : {&cancelled_, &stopped_}) list->reserve(ReservedEntries);
  for (auto* list : {&due_, &waking_}) list->reserve(ReservedEntries);
}

Scheduler::~Scheduler() {
  for (uint32_t slot = 0; slot < routines_.slotCount(); ++slot) {
    if (routines_.live(slot) && routines_[slot].routine) routines_[slot].routine.destroy();
  }
}

void Scheduler::invoke(Component& target, std::string_view method, double delay, double rate, bool repeating) {
  // A destroyed component's entries went with it: one added now would be
  // swept through an owner whose memory is gone by then.
  if (target.destroyed()) return;
  const MethodTable::Method* body = target.methods().find(method);
  if (body == nullptr) {
    Log::error("Trying to invoke method {0}.{1} that does not exist", target.typeName(), method);
    return;
  }
  const uint32_t slot =
      invocations_.add(target.firstInvocation_, {Handle<Component>(&target), &target, std::string(method), body,
                                                 clock_.time() + delay, rate, repeating, false, nextOrder_++});
  if (repeating && delay <= 0.0) {
    // The first call of a repeating invocation without delay happens at once.
    invocations_[slot].due = clock_.time() + rate;
    call(slot);
  }
}

void Scheduler::call(uint32_t slot) {
  Invocation& invocation = invocations_[slot];
  Component* target = invocation.target.get();
  if (target == nullptr) {
    markCancelled(slot);
    if (passDepth_ == 0) sweep();
    return;
  }
  // Read everything before the call: the method may add invocations and move the entry.
  const MethodTable::Method& body = *invocation.body;
  const uint64_t order = invocation.order;
  SystemCall frame;
  try {
    body(*target, std::string());
  } catch (const std::exception& failure) {
    Log::error("{0}.{1} failed: {2}", target->typeName(),
               stillThere(invocations_, slot, order) ? invocations_[slot].method : std::string("?"), failure.what());
  }
}

void Scheduler::markCancelled(uint32_t slot) {
  Invocation& invocation = invocations_[slot];
  if (invocation.cancelled) return;
  invocation.cancelled = true;
  cancelled_.push_back(slot);
}

void Scheduler::markStopped(uint32_t slot) {
  RoutineEntry& entry = routines_[slot];
  if (entry.stopRequested) return;
  entry.stopRequested = true;
  stopped_.push_back(slot);
}

void Scheduler::cancel(const Component& target) {
  invocations_.forEachOf(target.firstInvocation_, [&](uint32_t slot, Invocation&) { markCancelled(slot); });
  if (passDepth_ == 0) sweep();
}

void Scheduler::cancel(const Component& target, std::string_view method) {
  invocations_.forEachOf(target.firstInvocation_, [&](uint32_t slot, Invocation& invocation) {
    if (invocation.method == method) markCancelled(slot);
  });
  if (passDepth_ == 0) sweep();
}

bool Scheduler::isInvoking(const Component& target) const {
  bool found = false;
  invocations_.forEachOf(target.firstInvocation_,
                         [&](uint32_t, const Invocation& each) { found = found || !each.cancelled; });
  return found;
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
  bool found = false;
  invocations_.forEachOf(target.firstInvocation_, [&](uint32_t, const Invocation& each) {
    found = found || (!each.cancelled && each.method == method);
  });
  return found;
}

void Scheduler::startRoutine(Component& target, Routine routine) {
  if (target.destroyed()) return;  // as for invocations; the routine's frame goes with it
  Routine::Handle handle = routine.release();
  if (!handle) return;
  const uint32_t slot =
      routines_.add(target.firstRoutine_, {Handle<Component>(&target), &target, handle, 0.0, 0, false, nextOrder_++});
  // The slot stays this routine's while the pass lasts: entries leave only in a sweep.
  ++passDepth_;
  RoutineEntry entry = routines_[slot];
  const bool alive = resume(entry);
  --passDepth_;
  routines_[slot].resumeAt = entry.resumeAt;
  routines_[slot].resumeFrame = entry.resumeFrame;
  if (!alive) markStopped(slot);
  if (passDepth_ == 0) sweep();
}

bool Scheduler::resume(RoutineEntry& entry) {
  if (entry.stopRequested || !entry.target) return false;
  entry.routine.promise().wait = {};
  {
    SystemCall frame;
    entry.routine.resume();
  }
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
  routines_.forEachOf(target.firstRoutine_, [&](uint32_t slot, RoutineEntry&) { markStopped(slot); });
  if (passDepth_ == 0) sweep();
}

size_t Scheduler::routineCount(const Component& target) const {
  size_t count = 0;
  routines_.forEachOf(target.firstRoutine_, [&](uint32_t, const RoutineEntry& each) {
    if (!each.stopRequested) ++count;
  });
  return count;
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
  for (uint32_t slot = 0; slot < invocations_.slotCount(); ++slot) {
    if (!invocations_.live(slot)) continue;
    const Invocation& invocation = invocations_[slot];
    if (!invocation.cancelled && invocation.due <= now + Clock::TimeTolerance) {
      due_.push_back({slot, invocation.order, invocation.due});
    }
  }
  std::sort(due_.begin(), due_.end(), [](const Candidate& a, const Candidate& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const Candidate& candidate : due_) {
    const uint32_t slot = candidate.slot;
    if (!stillThere(invocations_, slot, candidate.order) || invocations_[slot].cancelled) continue;
    if (!invocations_[slot].repeating) {
      markCancelled(slot);
      call(slot);
      continue;
    }
    // A repeating entry keeps its own beat; it catches up if frames are long.
    const double step = invocations_[slot].rate > 0.0 ? invocations_[slot].rate : 0.0;
    for (int calls = 0; calls < 1000; ++calls) {
      Invocation& entry = invocations_[slot];
      entry.due = step > 0.0 ? entry.due + step : now + Clock::TimeTolerance * 2;
      call(slot);
      if (!stillThere(invocations_, slot, candidate.order) || invocations_[slot].cancelled || step <= 0.0 ||
          invocations_[slot].due > now + Clock::TimeTolerance) {
        break;
      }
    }
  }
  // Routines present at the start of the pass whose wait is over, in the order they started.
  waking_.clear();
  for (uint32_t slot = 0; slot < routines_.slotCount(); ++slot) {
    if (routines_.live(slot)) waking_.push_back({slot, routines_[slot].order, 0.0});
  }
  std::sort(waking_.begin(), waking_.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
  for (const Candidate& candidate : waking_) {
    const uint32_t slot = candidate.slot;
    if (!stillThere(routines_, slot, candidate.order)) continue;
    RoutineEntry entry = routines_[slot];
    if (entry.stopRequested) continue;
    if (clock_.frameCount() < entry.resumeFrame || now + Clock::TimeTolerance < entry.resumeAt) continue;
    const bool alive = resume(entry);
    routines_[slot].resumeAt = entry.resumeAt;
    routines_[slot].resumeFrame = entry.resumeFrame;
    if (!alive) markStopped(slot);
  }
  --passDepth_;
  sweep();
}

void Scheduler::sweep() {
  for (uint32_t slot : cancelled_) invocations_.remove(invocations_[slot].owner->firstInvocation_, slot);
  cancelled_.clear();
  for (uint32_t slot : stopped_) {
    RoutineEntry& entry = routines_[slot];
    if (entry.routine) entry.routine.destroy();
    routines_.remove(entry.owner->firstRoutine_, slot);
  }
  stopped_.clear();
}

}  // namespace engine
