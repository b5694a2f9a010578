// Chunks on huge pages, cut in order and reused per size.
#include "engine/object_arena.h"

#include <sys/mman.h>

#include <cstdint>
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

void* ObjectArena::allocate(std::size_t bytes, std::size_t alignment) {
  alignment = alignment > Granule ? alignment : Granule;
  if (fromHeap(bytes, alignment)) return ::operator new(bytes, std::align_val_t{alignment});
  const std::size_t granules = (bytes + Granule - 1) / Granule;
  const std::size_t size = granules * Granule;
  std::lock_guard lock(mutex_);
  void* block = nullptr;
  if (std::vector<void*>& reused = freed(granules, alignment); !reused.empty()) {
    block = reused.back();
    reused.pop_back();
  } else {
    std::size_t gap = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < gap + size) {
      newChunk();
      gap = 0;
    }
    // The gap before a line-aligned block serves later small requests.
    if (gap > 0) freed(gap / Granule, Granule).push_back(next_);
    block = next_ + gap;
    next_ += gap + size;
  }
  KIVO_ARENA_UNPOISON(block, size);
  return block;
}

void ObjectArena::newChunk() {
  void* chunk = std::aligned_alloc(ChunkBytes, ChunkBytes);
  if (chunk == nullptr) throw std::bad_alloc();
  // Only a hint: without huge pages the chunk is still one run of memory.
  madvise(chunk, ChunkBytes, MADV_HUGEPAGE);
  chunks_.push_back(chunk);
  next_ = static_cast<char*>(chunk);
  end_ = next_ + ChunkBytes;
  KIVO_ARENA_POISON(chunk, ChunkBytes);
}

void ObjectArena::deallocate(void* block, std::size_t bytes, std::size_t alignment) {
  alignment = alignment > Granule ? alignment : Granule;
  if (fromHeap(bytes, alignment)) {
    ::operator delete(block, std::align_val_t{alignment});
    return;
  }
  const std::size_t granules = (bytes + Granule - 1) / Granule;
  std::lock_guard lock(mutex_);
  KIVO_ARENA_POISON(block, granules * Granule);
  freed(granules, alignment).push_back(block);
}

}  // namespace engine
