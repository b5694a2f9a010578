// Delayed and repeating invocations by method name, and routines. Entries
// added while the due ones run wait for the next pass; cancelled entries are
// marked and swept after the pass. Invocations survive deactivation of their
// component's object and die with the component; routines end with either.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

  void invoke(Component& target, std::string_view method, double delay, double rate, bool repeating);
  void cancel(const Component& target);
  void cancel(const Component& target, std::string_view method);
  bool isInvoking(const Component& target) const;
  bool isInvoking(const Component& target, std::string_view method) const;

  void startRoutine(Component& target, Routine routine);
  // Ends every routine of the component (its object left the active hierarchy).
  void stopRoutines(const Component& target);
  size_t routineCount(const Component& target) const;

  // The component is being destroyed: nothing of it runs any more.
  void forget(const Component& target);

  // Runs every invocation that is due, then resumes every routine whose wait is over.
  void runDue();

 private:
  struct Invocation {
    Handle<Component> target;
    const Component* owner;
    std::string method;
    const MethodTable::Method* body;  // resolved once; method tables are static
    double due;
    double rate;
    bool repeating;
    bool cancelled;
    uint64_t order;
  };
  struct RoutineEntry {
    Handle<Component> target;
    const Component* owner;
    Routine::Handle routine;
    double resumeAt;
    int64_t resumeFrame;
    bool running;
    bool stopRequested;
  };

  // Calls the invocation at this index; its entry may move meanwhile.
  void call(size_t index);
  size_t indexOf(uint64_t order) const;
  // Runs the routine until its next wait; false when it has ended.
  bool resume(RoutineEntry& entry);
  void sweep();

  const Clock& clock_;
  std::vector<Invocation> invocations_;
  std::vector<RoutineEntry> routines_;
  std::vector<uint64_t> due_;  // kept between passes so a pass allocates nothing
  uint64_t nextOrder_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
