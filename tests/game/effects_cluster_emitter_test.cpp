// The cluster emitter through real frames: copies made at start, one brought
// back per turn at a spot across the emitter's forward axis, the drift, the
// retirement after the lifetime and a turn that finds every copy out.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/maths.h"
#include "engine/renderers.h"
#include "game/cluster_emitter.h"

namespace {

constexpr double Dt = 1.0 / 64.0;
const glm::vec3 EmitterAt{0.0f, 50.0f, 200.0f};

class ClusterEmitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = engine::Log::capture();
    engine.addScene("Clouds", [this](engine::Engine& e) {
      for (const char* name : {"CloudA", "CloudB"}) {
        engine::SceneObject& cloud = e.createObject(name);
        cloud.addComponent<engine::MeshRenderer>(engine::Mesh::sphere(), engine::Material::create());
        cloud.transform().setPosition({0.0f, -1000.0f, 0.0f});
        templates.emplace_back(&cloud);
      }
      engine::SceneObject& object = e.createObject("Emitter");
      object.transform().setPosition(EmitterAt);
      object.transform().setRotation(engine::quaternionFromEuler({0.0f, 90.0f, 0.0f}));  // forward +x
      emitter = &object.addComponent<ClusterEmitter>();
      emitter->Clusters = templates;
      emitter->MaxClusters = 3;
      emitter->ClusterAcceleration = 40.0f;
      emitter->SpawnRate = 0.5f;
      emitter->LifeTime = 2.0f;
      emitter->Size = {2.0f, 4.0f};
      emitter->Shape = {10.0f, 30.0f};
    });
    engine.loadSceneNow(0);
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) engine.step(Dt);
  }
  std::vector<bool> out() const {
    std::vector<bool> flags;
    for (const auto& copy : emitter->_clusters) flags.push_back(copy->activeSelf());
    return flags;
  }
  std::vector<glm::vec3> positions() const {
    std::vector<glm::vec3> at;
    for (const auto& copy : emitter->_clusters) at.push_back(copy->transform().position());
    return at;
  }

  std::shared_ptr<engine::CapturingLogSink> log;
  engine::Engine engine;
  std::vector<engine::Handle<engine::SceneObject>> templates;
  ClusterEmitter* emitter = nullptr;
};

void expectAroundEmitter(const engine::SceneObject& copy, float drifted) {
  // The spot lies in the plane across the forward axis (+x), within Shape.y;
  // the drift since then runs along the forward axis only.
  const glm::vec3 offset = copy.transform().position() - EmitterAt;
  EXPECT_NEAR(offset.x, drifted, 1e-3f);
  EXPECT_LE(glm::length(glm::vec2(offset.y, offset.z)), 30.0f + 1e-3f);
  const float scale = copy.transform().localScale().x;
  EXPECT_GE(scale, 2.0f);
  EXPECT_LE(scale, 4.0f);
  EXPECT_EQ(copy.transform().localScale(), glm::vec3(scale));
}

TEST_F(ClusterEmitterTest, MakesItsCopiesAtStartAndBringsTheFirstOneOutAtOnce) {
  steps(1);
  ASSERT_EQ(emitter->_clusters.size(), 3u);
  ASSERT_EQ(emitter->_clustersLifetime.size(), 3u);
  for (const auto& copy : emitter->_clusters) {
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->name() == "CloudA(Clone)" || copy->name() == "CloudB(Clone)") << copy->name();
    EXPECT_NE(copy->getComponent<engine::MeshRenderer>(), nullptr);
  }
  EXPECT_EQ(out(), (std::vector<bool>{true, false, false}));
  // Brought out in the start pass, then moved by this frame's per-frame step.
  expectAroundEmitter(*emitter->_clusters[0], 40.0f * static_cast<float>(Dt));
  EXPECT_FLOAT_EQ(emitter->_clustersLifetime[0], static_cast<float>(Dt));
  // The copies still waiting sit where they were made, at the emitter.
  EXPECT_EQ(emitter->_clusters[1]->transform().position(), EmitterAt);
  for (const auto& cloud : templates) EXPECT_TRUE(cloud->activeSelf());  // the templates stay as they are
  EXPECT_TRUE(log->texts(engine::LogLevel::Error).empty());
}

TEST_F(ClusterEmitterTest, WithAllCopiesOutATurnFindsNoneAndTheCopiesRetireAfterTheirLifetime) {
  emitter->LifeTime = 1.75f;  // retirements fall between the turns
  steps(1);                   // frame 1: copy 0 out
  steps(32);                  // frame 33, 0.5 s later: the second turn, after the per-frame step
  EXPECT_EQ(out(), (std::vector<bool>{true, true, false}));
  expectAroundEmitter(*emitter->_clusters[1], 0.0f);
  EXPECT_EQ(emitter->_clustersLifetime[1], 0.0f);
  steps(32);  // frame 65: the third
  EXPECT_EQ(out(), (std::vector<bool>{true, true, true}));

  // The turn of frame 97 finds every copy out: each only drifts, frame by frame.
  const glm::vec3 drift = glm::vec3(40.0f * static_cast<float>(Dt), 0.0f, 0.0f);
  for (int frame = 66; frame <= 112; ++frame) {
    const std::vector<glm::vec3> before = positions();
    steps(1);
    const std::vector<glm::vec3> after = positions();
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(glm::length(after[i] - before[i] - drift), 0.0f, 1e-3f) << "copy " << i << " frame " << frame;
    }
  }
  EXPECT_EQ(out(), (std::vector<bool>{true, true, true}));

  // Copy 0 has been out 1.75 s after 112 per-frame steps; the 113th moves it once more and retires it.
  steps(1);
  EXPECT_EQ(out(), (std::vector<bool>{false, true, true}));
  const glm::vec3 retiredAt = emitter->_clusters[0]->transform().position();
  EXPECT_NEAR(retiredAt.x - EmitterAt.x, 113.0f * 40.0f / 64.0f, 1e-2f);

  // The turn of frame 129 brings it back at a new spot with its lifetime at 0.
  steps(15);
  EXPECT_FALSE(emitter->_clusters[0]->activeSelf());
  EXPECT_EQ(emitter->_clusters[0]->transform().position(), retiredAt);
  steps(1);
  EXPECT_EQ(out(), (std::vector<bool>{true, true, true}));
  expectAroundEmitter(*emitter->_clusters[0], 0.0f);
  EXPECT_EQ(emitter->_clustersLifetime[0], 0.0f);
}

TEST_F(ClusterEmitterTest, TheCopiesComeFromEveryTemplate) {
  emitter->MaxClusters = 12;
  steps(1);
  int fromA = 0, fromB = 0;
  for (const auto& copy : emitter->_clusters) {
    fromA += copy->name() == "CloudA(Clone)" ? 1 : 0;
    fromB += copy->name() == "CloudB(Clone)" ? 1 : 0;
  }
  EXPECT_EQ(fromA + fromB, 12);
  EXPECT_GT(fromA, 0);
  EXPECT_GT(fromB, 0);
}

TEST_F(ClusterEmitterTest, SpotsSpreadAcrossTheWholeShape) {
  emitter->LifeTime = 0.0f;  // each copy retires in its first frame out
  float nearest = 1e9f, farthest = 0.0f;
  for (int turn = 0; turn < 200; ++turn) {
    steps(32);
    for (const auto& copy : emitter->_clusters) {
      const glm::vec3 offset = copy->transform().position() - EmitterAt;
      const float across = glm::length(glm::vec2(offset.y, offset.z));
      if (copy->transform().position() != EmitterAt) {
        nearest = std::min(nearest, across);
        farthest = std::max(farthest, across);
      }
    }
  }
  EXPECT_LT(nearest, 5.0f);   // a point of the ball near the axis, whatever the factor
  EXPECT_GT(farthest, 20.0f);
  EXPECT_LE(farthest, 30.0f + 1e-3f);
}

}  // namespace
