// One registry of listeners: an ordered list without duplicates that does not
// own its listeners, and the walk that dispatches to it. A walk stops with an
// error when a listener changes the list it walks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace KivoSDK {

// What a walk does with an entry that is none.
enum class EmptyEntries { Skip, Stop };

// A walk ended early; the engine's message delivery logs it.
class RegistryWalkStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class Listener>
class ListenerRegistry {
 public:
  const std::vector<Listener*>& list() const { return listeners_; }

  // At the end, unless it is there already.
  void add(Listener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    ++changes_;
  }
  void remove(Listener* listener) {
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) return;
    listeners_.erase(found);
    ++changes_;
  }

  // Calls each listener in registry order.
  template <class Call>
  void walk(EmptyEntries empty, Call call) const {
    const uint64_t before = changes_;
    for (size_t i = 0; i < listeners_.size(); ++i) {
      Listener* listener = listeners_[i];
      if (listener == nullptr) {
        if (empty == EmptyEntries::Skip) continue;
        throw RegistryWalkStopped("A listener registry holds an empty entry");
      }
      call(*listener);
      if (changes_ != before) throw RegistryWalkStopped("A listener registry changed while it was walked");
    }
  }

 private:
  std::vector<Listener*> listeners_;
  uint64_t changes_ = 0;
};

}  // namespace KivoSDK
