// Cost of one frame of the game scene in play with every pool busy: all
// enemies out on their paths and locked, every missile flying (half at
// enemies, half at the aircraft), every explosion drifting, the stick
// steering. Reports microseconds per frame and the heap allocations per
// frame after warm-up, counted by this program's global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>

#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "game/air_controller.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/enemy_group.h"
#include "game/enemy_spawn_manager.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "platform/input/kivo_input.h"
#include "scenes/build_list.h"

namespace {

std::atomic<long long> allocations{0};

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr double FRAME = 1.0 / 60.0;
// Pools drain as missiles hit and explosions end; they are topped up this often, untimed.
constexpr int REFILL_FRAMES = 20;

struct Battle {
  engine::Engine engine;
  LevelManager* level = nullptr;

  // Loads the game scene and plays through the intro; false when the scene lacks a part.
  bool begin() {
    registerGameScenes(engine);
    engine.addFrameStartHook([] {
      KivoSDK::KivoInput::UpdateInputFrame();
      KivoSDK::KivoInput::ClearButtonStates();
    });
    kivo_ndk_attach_device(0);
    engine.loadSceneNow(GAME_SCENE_INDEX);
    GameManager* gameManager = GameManager::Instance();
    for (int frame = 0; frame < 2000 && gameManager->m_gameState != GS_GAMEPLAY; ++frame) engine.step(FRAME);
    level = gameManager->m_levelManager.get();
    if (gameManager->m_gameState != GS_GAMEPLAY || level == nullptr || !level->m_player ||
        !level->m_missileManager || !level->m_explosionManager || !level->m_crosshairManager ||
        !level->m_enemySpawnManager) {
      return false;
    }
    level->m_numMaxLoopedSpawnWaves = INT_MAX;  // the mission must not end while measuring
    return true;
  }

  template <class Pool>
  int activeChildren() const {
    int out = 0;
    for (const engine::SceneObject* object : engine.allObjects()) {
      if (object->getComponent<Pool>() == nullptr) continue;
      for (const engine::SceneObject* child : object->children()) out += child->activeSelf() ? 1 : 0;
    }
    return out;
  }

  void refill(int round) {
    kivo_ndk_set_axis(0, 0, round % 2 == 0 ? 0.6f : -0.6f);
    AirController& player = *level->m_player;
    std::vector<Enemy*> enemies;
    for (const auto& [type, group] : level->m_enemySpawnManager->m_enemyGroups) {
      if (!group) continue;
      for (int i = 0; i < group->transform().childCount(); ++i) {
        engine::Transform* launched = group->SpawnNextEnemy({0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, -1.0f});
        if (launched == nullptr) continue;
        if (Enemy* enemy = launched->sceneObject().getComponent<Enemy>()) enemies.push_back(enemy);
      }
    }
    CrosshairManager& markers = *level->m_crosshairManager;
    for (Enemy* enemy : enemies) {
      if (!enemy->m_activeCrosshair) markers.SpawnNextTransform(*enemy, player.m_targetedEnemies);
    }
    MissileManager& missiles = *level->m_missileManager;
    for (int i = 0; i < missiles.transform().childCount(); ++i) {
      engine::SceneObject& missile = missiles.transform().child(i).sceneObject();
      const MissileMover* mover = missile.getComponent<MissileMover>();
      // A fading missile would stay dark when taken over: send it back to the pool first.
      if (mover != nullptr && mover->m_thisRenderer && !mover->m_thisRenderer->enabled()) missile.setActive(false);
    }
    const glm::vec3 aircraft = player.transform().position();
    for (int i = 0; i < missiles.transform().childCount(); ++i) {
      if (i % 2 == 0 && !enemies.empty()) {
        Enemy* enemy = enemies[static_cast<size_t>(i / 2) % enemies.size()];
        missiles.SpawnNextTransform(enemy->sceneObject(), enemy, aircraft, player.transform().forward());
      } else {
        missiles.SpawnNextTransform(player.sceneObject(), nullptr, aircraft + glm::vec3(0.0f, 0.0f, 200.0f),
                                    {0.0f, 0.0f, -1.0f});
      }
    }
    ExplosionManager& explosions = *level->m_explosionManager;
    for (int i = 0; i < explosions.transform().childCount(); ++i) {
      explosions.SpawnNextTransform(aircraft + glm::vec3(0.0f, 0.0f, 100.0f + 10.0f * static_cast<float>(i)), 150.0f);
    }
  }
};

// One measured frame, kept out of line so a profiler can collect only these:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*'
[[gnu::noinline]] long long measuredFrame(engine::Engine& engine) {
  const long long before = allocations.load(std::memory_order_relaxed);
  engine.step(FRAME);
  return allocations.load(std::memory_order_relaxed) - before;
}

void BM_GameFrameAllPoolsBusy(benchmark::State& state) {
  Battle battle;
  if (!battle.begin()) {
    state.SkipWithError("the game scene did not reach play with all its parts");
    return;
  }
  // Warm-up: lazily built tables, copied materials and grown lists settle first.
  for (int frame = 0; frame < 10 * REFILL_FRAMES; ++frame) {
    if (frame % REFILL_FRAMES == 0) battle.refill(frame / REFILL_FRAMES);
    battle.engine.step(FRAME);
  }
  long long counted = 0;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % REFILL_FRAMES == 0) {
      state.PauseTiming();
      battle.refill(frame / REFILL_FRAMES);
      state.ResumeTiming();
    }
    counted += measuredFrame(battle.engine);
  }
  // How busy the pools were when measuring stopped (objects out of their pools).
  state.counters["enemies_out"] = battle.activeChildren<EnemyGroup>();
  state.counters["missiles_out"] = battle.activeChildren<MissileManager>();
  state.counters["explosions_out"] = battle.activeChildren<ExplosionManager>();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrameAllPoolsBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
