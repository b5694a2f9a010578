// Entries in stable slots (a freed slot is reused), each linked both ways to
// the other entries of its owner; the owner keeps the index of its first.
// An owner's entries are found and taken out without a walk over everyone's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Entry>
class ChainedSlots {
 public:
  static constexpr uint32_t End = UINT32_MAX;

  // Links the entry in front of the owner's chain, whose first index is `head`.
  uint32_t add(uint32_t& head, Entry entry) {
    uint32_t slot;
    if (free_.empty()) {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back({std::move(entry), End, End, true});
    } else {
      slot = free_.back();
      free_.pop_back();
      slots_[slot] = {std::move(entry), End, End, true};
    }
    slots_[slot].next = head;
    if (head != End) slots_[head].previous = slot;
    head = slot;
    return slot;
  }

  // Unlinks the entry from its owner's chain and frees its slot; the entry's
  // resources (handles, names) go with it.
  void remove(uint32_t& head, uint32_t slot) {
    Slot& taken = slots_[slot];
    if (taken.previous != End) {
      slots_[taken.previous].next = taken.next;
    } else {
      head = taken.next;
    }
    if (taken.next != End) slots_[taken.next].previous = taken.previous;
    taken = {};
    free_.push_back(slot);
  }

  // visit(slot, entry) for each entry of the chain; the visit may remove the entry it is given.
  template <class Visit>
  void forEachOf(uint32_t head, Visit visit) {
    for (uint32_t slot = head; slot != End;) {
      const uint32_t next = slots_[slot].next;
      visit(slot, slots_[slot].entry);
      slot = next;
    }
  }
  template <class Visit>
  void forEachOf(uint32_t head, Visit visit) const {
    for (uint32_t slot = head; slot != End; slot = slots_[slot].next) visit(slot, slots_[slot].entry);
  }

  void reserve(size_t entries) {
    slots_.reserve(entries);
    free_.reserve(entries);
  }

  // Every slot index, live or free, for walks over all entries.
  size_t slotCount() const { return slots_.size(); }
  bool live(uint32_t slot) const { return slots_[slot].live; }
  Entry& operator[](uint32_t slot) { return slots_[slot].entry; }
  const Entry& operator[](uint32_t slot) const { return slots_[slot].entry; }

 private:
  struct Slot {
    Entry entry{};
    uint32_t next = End;
    uint32_t previous = End;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
