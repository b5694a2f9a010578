// Memory for an engine's scene objects and components: blocks cut from large
// chunks on huge pages, reused per size. A frame visits every object and
// component, and spread over the heap's small pages each visit cost a miss
// of the address translation cache.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

class ObjectArena {
 public:
  ObjectArena() = default;
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;
  ~ObjectArena();

  // Thread-safe: the last reference to an object may be dropped anywhere.
  void* allocate(std::size_t bytes);
  void deallocate(void* block, std::size_t bytes);

 private:
  static constexpr std::size_t Granule = 16;
  static constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
  // Larger blocks come from the ordinary heap.
  static constexpr std::size_t LargestBlock = 4096;

  std::mutex mutex_;
  std::vector<void*> chunks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  // Freed blocks by size in granules.
  std::vector<std::vector<void*>> free_ = std::vector<std::vector<void*>>(LargestBlock / Granule + 1);
};

// Allocates from an arena and keeps it alive for as long as any block it
// allocated (for shared objects: until the last weak reference goes).
template <class T>
struct ArenaAllocator {
  using value_type = T;
  explicit ArenaAllocator(std::shared_ptr<ObjectArena> a) : arena(std::move(a)) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}
  T* allocate(std::size_t count) { return static_cast<T*>(arena->allocate(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) { arena->deallocate(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena == other.arena;
  }
  std::shared_ptr<ObjectArena> arena;
};

}  // namespace engine
