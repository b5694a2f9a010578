// Chunks on huge pages, cut in order and reused per size.
#include "engine/object_arena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_ARENA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KIVO_ARENA_ASAN)
#include <sanitizer/asan_interface.h>
#define KIVO_ARENA_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define KIVO_ARENA_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define KIVO_ARENA_POISON(block, bytes) ((void)(block), (void)(bytes))
#define KIVO_ARENA_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace engine {

ObjectArena::~ObjectArena() {
  for (void* chunk : chunks_) {
    KIVO_ARENA_UNPOISON(chunk, ChunkBytes);
    std::free(chunk);
  }
}

void* ObjectArena::allocate(std::size_t bytes) {
  if (bytes > LargestBlock) return ::operator new(bytes);
  const std::size_t granules = (bytes + Granule - 1) / Granule;
  const std::size_t size = granules * Granule;
  std::lock_guard lock(mutex_);
  void* block = nullptr;
  if (std::vector<void*>& freed = free_[granules]; !freed.empty()) {
    block = freed.back();
    freed.pop_back();
  } else {
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < size) {
      void* chunk = std::aligned_alloc(ChunkBytes, ChunkBytes);
      if (chunk == nullptr) throw std::bad_alloc();
      // Only a hint: without huge pages the chunk is still one run of memory.
      madvise(chunk, ChunkBytes, MADV_HUGEPAGE);
      chunks_.push_back(chunk);
      next_ = static_cast<char*>(chunk);
      end_ = next_ + ChunkBytes;
      KIVO_ARENA_POISON(chunk, ChunkBytes);
    }
    block = next_;
    next_ += size;
  }
  KIVO_ARENA_UNPOISON(block, size);
  return block;
}

void ObjectArena::deallocate(void* block, std::size_t bytes) {
  if (bytes > LargestBlock) {
    ::operator delete(block);
    return;
  }
  const std::size_t granules = (bytes + Granule - 1) / Granule;
  std::lock_guard lock(mutex_);
  KIVO_ARENA_POISON(block, granules * Granule);
  free_[granules].push_back(block);
}

}  // namespace engine
