// Scratch lists for walks over objects or components that callbacks may
// change under the walk. Lists are lent from a pool and returned, so steady
// frames allocate nothing; walks may nest (a callback starting another walk).
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class ListPool {
 public:
  // The first few levels of nesting, with room for an object's components or
  // children, exist from the start: the first nested walk allocates nothing.
  ListPool() {
    for (size_t i = 0; i < ReservedLists; ++i) lists_.emplace_back().reserve(ReservedEntries);
  }

  class Loan {
   public:
    explicit Loan(ListPool& pool) : pool_(pool) {
      // A deque keeps the lists already lent where they are.
      if (pool.inUse_ == pool.lists_.size()) pool.lists_.emplace_back();
      list_ = &pool.lists_[pool.inUse_++];
      list_->clear();
    }
    ~Loan() { --pool_.inUse_; }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    std::vector<T*>& operator*() { return *list_; }
    std::vector<T*>* operator->() { return list_; }

   private:
    ListPool& pool_;
    std::vector<T*>* list_;
  };

 private:
  static constexpr size_t ReservedLists = 4, ReservedEntries = 32;
  std::deque<std::vector<T*>> lists_;
  size_t inUse_ = 0;
};

}  // namespace engine
