// The refresh allocates nothing, from the first frame on. This program replaces
// the global allocation functions to count every allocation while asked to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "console/ndk/kivo_ndk_feed.h"
#include "platform/input/kivo_input.h"

namespace {

// Starts off, so allocations made before main and by the test framework pass uncounted. Atomic
// because operator new can run on more than one thread.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Returns null on failure and leaves the reaction to the caller: the throwing forms go through
// allocateOrThrow, the nothrow forms hand the null on.
void* allocate(std::size_t size, std::size_t alignment) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  // A zero-size new must still yield a non-null pointer, while malloc(0) may return null, which
  // allocateOrThrow would take for exhaustion.
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100 bytes
  // at alignment 64 become 128. The forms without an alignment pass 0 and so take malloc.
  void* memory = alignment > alignof(std::max_align_t)
                     ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size);
  return memory;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  void* memory = allocate(size, alignment);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

// Counts the allocations made while it lives.
class AllocationCount {
 public:
  // Both globals are shared, so two counters must not overlap: the second would zero the first
  // one's count, and whichever ends first stops the counting.
  AllocationCount() {
    g_allocations = 0;
    g_counting = true;
  }
  ~AllocationCount() { g_counting = false; }
  long value() const { return g_allocations.load(); }
};

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(a));
}
// Memory from malloc and from aligned_alloc is both released with free, so the delete forms need
// neither size nor alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using KivoSDK::KivoInput;

// Without this check the zero expected in the next test could also mean that the replaced
// operators are not in use.
TEST(KivoInputAllocation, TheCounterSeesAllocations) {
  const AllocationCount count;
  std::vector<int> numbers(3);
  EXPECT_EQ(count.value(), 1);
}

TEST(KivoInputAllocation, RefreshAllocatesNothingFromTheFirstFrameOn) {
  for (int device = 0; device < 4; ++device) kivo_ndk_attach_device(device);
  // Starts after the devices are attached, so only feeding and refreshing are measured.
  const AllocationCount count;
  for (int frame = 0; frame < 50; ++frame) {
    // Frames 0 and 1 use device 0, frames 2 and 3 device 1, and so on; frames 48 and 49 give 24 %
    // 4 = 0, which is why the checks below read device 0.
    const int device = frame / 2 % 4;  // pressed in one frame, released in the next
    kivo_ndk_set_axis(device, 1, static_cast<float>(frame) / 50.0f);
    if (frame % 2 == 0) {
      kivo_ndk_key_down(device, 96);
      kivo_ndk_keyboard_key_down(29);
    } else {
      kivo_ndk_key_up(device, 96);
      kivo_ndk_keyboard_key_up(29);
    }
    KivoInput::UpdateInputFrame();
    KivoInput::ClearButtonStates();
  }
  EXPECT_EQ(count.value(), 0);
  // The last frame's releases came through.
  EXPECT_TRUE(KivoInput::GetButtonUp(0, 96));
  // The keyboard feed takes no device number, yet its key is read back through device 0.
  EXPECT_TRUE(KivoInput::GetButtonUp(0, 29));
  // Exact comparison works because frame 49 fed the same float division.
  EXPECT_EQ(KivoInput::GetAxis(0, 1), 49.0f / 50.0f);
}

}  // namespace
