// Chunks on huge pages, cut in order and reused per size.
#include "engine/object_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_ARENA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KIVO_ARENA_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define KIVO_ARENA_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define KIVO_ARENA_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
// The leak checker looks for pointers in the heap's blocks, not in mappings
// of our own: what an arena's objects point to is reachable through them.
#define KIVO_ARENA_ROOT(chunk, bytes) __lsan_register_root_region(chunk, bytes)
#define KIVO_ARENA_UNROOT(chunk, bytes) __lsan_unregister_root_region(chunk, bytes)
#else
#define KIVO_ARENA_POISON(block, bytes) ((void)(block), (void)(bytes))
#define KIVO_ARENA_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#define KIVO_ARENA_ROOT(chunk, bytes) ((void)(chunk), (void)(bytes))
#define KIVO_ARENA_UNROOT(chunk, bytes) ((void)(chunk), (void)(bytes))
#endif

namespace engine {

ObjectArena::~ObjectArena() {
  for (void* chunk : chunks_) {
    KIVO_ARENA_UNPOISON(chunk, ChunkBytes);
    KIVO_ARENA_UNROOT(chunk, ChunkBytes);
    munmap(chunk, ChunkBytes);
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
  // A mapping of its own, over-sized and trimmed to an aligned chunk, marked
  // before anything touches it, so its first touch brings one huge page. Cut
  // from the heap, a chunk's first page was already written (the heap's own
  // records of the block after it), and most chunks stayed on small pages.
  const std::size_t mapped = 2 * ChunkBytes;
  void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(at);
  char* chunk = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + ChunkBytes - 1) & ~(ChunkBytes - 1));
  if (chunk > start) munmap(start, static_cast<std::size_t>(chunk - start));
  if (char* tail = chunk + ChunkBytes; tail < start + mapped) munmap(tail, static_cast<std::size_t>(start + mapped - tail));
  madvise(chunk, ChunkBytes, MADV_HUGEPAGE);
  chunks_.push_back(chunk);
  next_ = chunk;
  end_ = next_ + ChunkBytes;
  KIVO_ARENA_POISON(chunk, ChunkBytes);
  KIVO_ARENA_ROOT(chunk, ChunkBytes);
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
