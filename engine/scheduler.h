// Delayed and repeating invocations by method name, and routines. Entries
// added while the due ones run wait for the next pass; cancelled entries are
// marked and taken out after the pass. Invocations survive deactivation of their
// component's object and die with the component; routines end with either.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chained_slots.h"
#include "engine/method_table.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A component that has been destroyed is refused, here and by startRoutine.
  void invoke(Component& target, std::string_view method, double delay, double rate, bool repeating);
  void cancel(const Component& target);
  void cancel(const Component& target, std::string_view method);
  bool isInvoking(const Component& target) const;
  bool isInvoking(const Component& target, std::string_view method) const;

  void startRoutine(Component& target, Routine routine);
  // Ends every routine of the component (its object left the active hierarchy).
  void stopRoutines(const Component& target);
  size_t routineCount(const Component& target) const;

  // The component is being destroyed: nothing of it runs any more. Its
  // entries are found through its own chain, so destroying many components
  // costs each only its own entries.
  void forget(const Component& target);

  // Runs every invocation that is due, then resumes every routine whose wait is over.
  void runDue();

 private:
  struct Invocation {
    Handle<Component> target;
    const Component* owner = nullptr;
    std::string method;
    const MethodTable::Method* body = nullptr;  // resolved once; method tables are static
    double due = 0.0;
    double rate = 0.0;
    bool repeating = false;
    bool cancelled = false;
    uint64_t order = 0;
  };
  struct RoutineEntry {
    Handle<Component> target;
    const Component* owner = nullptr;
    Routine::Handle routine;
    double resumeAt = 0.0;
    int64_t resumeFrame = 0;
    bool stopRequested = false;
    uint64_t order = 0;  // start order, the order of resumption
  };
  // An entry that was there when a pass began, checked again at its turn.
  struct Candidate {
    uint32_t slot;
    uint64_t order;
    double due;
  };

  // Calls the invocation in this slot; the slot may be reused meanwhile.
  void call(uint32_t slot);
  void markCancelled(uint32_t slot);
  void markStopped(uint32_t slot);
  // Runs the routine until its next wait; false when it has ended.
  bool resume(RoutineEntry& entry);
  // Takes out the entries marked since the last sweep (outside passes only).
  void sweep();

  const Clock& clock_;
  ChainedSlots<Invocation> invocations_;
  ChainedSlots<RoutineEntry> routines_;
  // Marked, waiting for the sweep; each slot once.
  std::vector<uint32_t> cancelled_;
  std::vector<uint32_t> stopped_;
  // Kept between passes so a pass allocates nothing.
  std::vector<Candidate> due_;
  std::vector<Candidate> waking_;
  uint64_t nextOrder_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
