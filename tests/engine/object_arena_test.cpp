// The arena the engine keeps its scene objects and components in: blocks are
// reused by size, and the arena lives as long as anything it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/object_arena.h"

namespace {

TEST(ObjectArena, FreedBlocksAreReusedBySizeAndLargeOnesComeFromTheHeap) {
  engine::ObjectArena arena;
  for (const std::size_t bytes : {1, 24, 136, 4096, 5000}) {
    SCOPED_TRACE(testing::Message() << bytes << " bytes");
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i) {
      void* block = arena.allocate(bytes);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
      std::memset(block, 0xab, bytes);
      blocks.push_back(block);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size()) << "a block handed out twice";
    for (void* block : blocks) arena.deallocate(block, bytes);
    if (bytes <= 4096) {
      // The same sizes come back from the freed blocks.
      const std::set<void*> freed(blocks.begin(), blocks.end());
      for (int i = 0; i < 40; ++i) {
        void* block = arena.allocate(bytes);
        EXPECT_TRUE(freed.count(block)) << "block " << i << " is new";
        arena.deallocate(block, bytes);
      }
    }
  }
}

class Marker : public engine::Component {};

TEST(ObjectArena, HandlesAndSharedReferencesOutliveTheEngineSafely) {
  engine::Handle<engine::SceneObject> object;
  engine::Handle<Marker> marker;
  std::shared_ptr<engine::Component> kept;
  {
    engine::Engine engine;
    engine::SceneObject& created = engine.createObject("Kept");
    marker = &created.addComponent<Marker>();
    created.addComponent<Marker>();
    object = &created;
    kept = created.components().back();
  }
  // Under the sanitizers, reading freed memory here would fail the test.
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(marker.get(), nullptr);
  EXPECT_TRUE(kept->destroyed());
  // The last of them to go releases its block, and then the arena.
}

}  // namespace
