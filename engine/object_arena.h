// Memory for an engine's scene objects and components, each starting on a
// cache line: blocks cut from large chunks on huge pages, reused per size. A
// frame visits every object and component, and spread over the heap's small
// pages each visit cost a miss of the address translation cache.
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

  // Blocks are aligned to 16 bytes, or to a cache line when asked (the
  // engine's classes whose hot members must not straddle two lines).
  static constexpr std::size_t Granule = 16;
  static constexpr std::size_t Line = 64;

  // Thread-safe: the last reference to an object may be dropped anywhere.
  void* allocate(std::size_t bytes, std::size_t alignment = Granule);
  void deallocate(void* block, std::size_t bytes, std::size_t alignment = Granule);

 private:
  static constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
  // Larger blocks come from the ordinary heap.
  static constexpr std::size_t LargestBlock = 4096;
  static constexpr std::size_t Classes = LargestBlock / Granule + 1;
  static bool fromHeap(std::size_t bytes, std::size_t alignment) { return bytes > LargestBlock || alignment > Line; }
  // Freed blocks by alignment and size in granules.
  std::vector<void*>& freed(std::size_t granules, std::size_t alignment) {
    return free_[granules + (alignment > Granule ? Classes : 0)];
  }
  void newChunk();

  std::mutex mutex_;
  std::vector<void*> chunks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::vector<std::vector<void*>> free_ = std::vector<std::vector<void*>>(2 * Classes);
};

// Allocates from an arena and keeps it alive for as long as any block it
// allocated (for shared objects: until the last weak reference goes). Shared
// objects' control blocks come from it.
template <class T>
struct ArenaAllocator {
  using value_type = T;
  explicit ArenaAllocator(std::shared_ptr<ObjectArena> a) : arena(std::move(a)) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}
  T* allocate(std::size_t count) { return static_cast<T*>(arena->allocate(count * sizeof(T), alignof(T))); }
  void deallocate(T* block, std::size_t count) { arena->deallocate(block, count * sizeof(T), alignof(T)); }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena == other.arena;
  }
  std::shared_ptr<ObjectArena> arena;
};

// Makes a shared T in the arena, starting on a cache line, its control block
// cut beside it (often in the rest of its last line).
template <class T, class... Args>
std::shared_ptr<T> makeInArena(const std::shared_ptr<ObjectArena>& arena, Args&&... args) {
  static_assert(alignof(T) <= ObjectArena::Line);
  void* block = arena->allocate(sizeof(T), ObjectArena::Line);
  T* object = nullptr;
  try {
    object = new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    arena->deallocate(block, sizeof(T), ObjectArena::Line);
    throw;
  }
  // The control block's allocator keeps the arena alive past this deleter.
  ObjectArena* home = arena.get();
  auto release = [home](T* done) {
    done->~T();
    home->deallocate(done, sizeof(T), ObjectArena::Line);
  };
  return std::shared_ptr<T>(object, release, ArenaAllocator<T>(arena));
}

}  // namespace engine
