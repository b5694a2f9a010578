// The arena the engine keeps its scene objects and components in: blocks are
// reused by size, and the arena lives as long as anything it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/object_arena.h"

namespace {

TEST(ObjectArena, FreedBlocksAreReusedBySizeAndAlignmentAndLargeOnesComeFromTheHeap) {
  engine::ObjectArena arena;
  for (const std::size_t bytes : {1, 24, 136, 4096, 5000}) {
    // The blocks freed at one alignment are on the free lists when the next is asked for.
    for (const std::size_t alignment : {engine::ObjectArena::Granule, engine::ObjectArena::Line}) {
      SCOPED_TRACE(testing::Message() << bytes << " bytes aligned to " << alignment);
      std::vector<void*> blocks;
      for (int i = 0; i < 40; ++i) {
        void* block = arena.allocate(bytes, alignment);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
        std::memset(block, 0xab, bytes);
        blocks.push_back(block);
      }
      EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size()) << "a block handed out twice";
      for (void* block : blocks) arena.deallocate(block, bytes, alignment);
      if (bytes <= 4096) {
        // The same sizes come back from the freed blocks.
        const std::set<void*> freed(blocks.begin(), blocks.end());
        for (int i = 0; i < 40; ++i) {
          void* block = arena.allocate(bytes, alignment);
          EXPECT_TRUE(freed.count(block)) << "block " << i << " is new";
          arena.deallocate(block, bytes, alignment);
        }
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

// A copyable component of an odd size, so that blocks do not fall on lines by chance.
class Payload : public engine::Component {
 public:
  std::shared_ptr<engine::Component> clone() const override { return copyOf(*this); }
  char bytes[40] = {};
};

TEST(ObjectArena, ObjectsComponentsAndCopiesStartOnACacheLineAndOutliveTheEngineSafely) {
  const auto onLine = [](const void* address) { return reinterpret_cast<std::uintptr_t>(address) % 64 == 0; };
  std::vector<engine::Handle<Payload>> copies;
  {
    engine::Engine engine;
    engine::SceneObject& original = engine.createObject("Original");
    original.addComponent<Payload>();
    engine.createObject("Child").transform().setParent(&original.transform());
    engine.find("Child")->addComponent<Payload>();
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject& copy = engine.instantiate(original, {}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      engine::SceneObject& child = copy.transform().child(0).sceneObject();
      ASSERT_EQ(copy.components().size(), 1u);
      ASSERT_EQ(child.components().size(), 1u);
      const std::vector<const engine::Object*> made = {&copy, &child, copy.components()[0].get(),
                                                       child.components()[0].get()};
      for (size_t m = 0; m < made.size(); ++m) EXPECT_TRUE(onLine(made[m])) << "made " << m << " of copy " << i;
      copies.emplace_back(copy.getComponent<Payload>());
    }
    EXPECT_TRUE(onLine(&original)) << "original";
    EXPECT_TRUE(onLine(original.components()[0].get())) << "original's component";
  }
  // Under the sanitizers, a copy whose memory went with the engine's arena would fail here.
  for (const auto& copy : copies) EXPECT_EQ(copy.get(), nullptr);
}

}  // namespace
