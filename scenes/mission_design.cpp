// The mission's paths and waves. The aircraft sits at (0, 31.5, -308) with
// its crosshair 300 ahead and 7 above; the camera is some 27 units behind it.
// Every path comes from far ahead, runs near the crosshair's line of sight
// for a while (where the aircraft can lock it) and leaves beside the camera,
// ending behind it so that an enemy nobody hit does not explode on its own.
#include "scenes/mission_design.h"

namespace mission {
namespace {

std::vector<glm::vec3> mirrored(const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> out;
  for (const glm::vec3& p : points) out.push_back({-p.x, p.y, p.z});
  return out;
}

// Interceptors come head-on down the crosshair's line of sight, then break
// away past the camera; the crossing pair passes high, so the aircraft must
// pull up to lock them.
const std::vector<glm::vec3> INTERCEPT_LEFT = {{50, 65, 1600},  {15, 45, 1000},  {0, 41, 500},   {-12, 40, 120},
                                               {-40, 44, -180}, {-75, 52, -470}, {-95, 58, -640}};
const std::vector<glm::vec3> CROSS_LEFT = {{-900, 160, 1500}, {-420, 110, 950}, {-100, 88, 560}, {60, 80, 250},
                                           {120, 70, -100},   {135, 60, -460},  {140, 55, -640}};
// Raiders overtake the aircraft from behind and fly away ahead of it, where
// missiles catch them from behind, then peel off wide and come back outside
// the crosshair's reach. Only the low one flies away down the line of sight;
// the others keep to one side or above it, so the aircraft must turn to them.
const std::vector<glm::vec3> OVERTAKE_LEFT = {{-90, 45, -700},  {-70, 40, -300}, {-65, 41, 150},
                                              {-75, 44, 650},   {-200, 60, 1000}, {-450, 80, 650},
                                              {-430, 80, -200}, {-330, 70, -700}};
const std::vector<glm::vec3> OVERTAKE_HIGH = {{0, 140, -750},   {0, 120, -350},   {0, 95, 100},
                                              {0, 85, 650},     {-40, 90, 1000},  {-300, 100, 1100},
                                              {-480, 100, 500}, {-420, 90, -200}, {-320, 80, -700}};
const std::vector<glm::vec3> OVERTAKE_LOW = {{30, 12, -750},  {20, 14, -350}, {10, 25, 100},
                                             {0, 40, 650},    {40, 45, 1000}, {300, 70, 1100},
                                             {480, 90, 500},  {420, 90, -200}, {320, 80, -700}};

// Enemy missiles home in sideways only (their move, taken in their own axes,
// cancels the climb toward the target), so they start at the aircraft's
// resting height; climbing or diving out of their way also dodges them.
constexpr float MISSILE_HEIGHT = 31.5f;

EnemySpawnManager::EnemySpawnWave wave(EnemyType type, float spawnTimerMax, float waitBeforeSpawn,
                                       glm::vec3 position) {
  EnemySpawnManager::EnemySpawnWave w;
  w.m_enemyType = type;
  w.m_spawnTimerMax = spawnTimerMax;
  w.m_waitDurationBeforeSpawn = waitBeforeSpawn;
  w.m_enemySpawnPosition = position;
  w.m_enemySpawnDirection = {0.0f, 0.0f, -1.0f};
  return w;
}

}  // namespace

const std::vector<GroupDesign>& enemyGroups() {
  static const std::vector<GroupDesign> groups = {
      {EnemyType::F22_1, "F22_1", 5, 200.0f, {0.45f, 0.55f, 0.7f, 1.0f}, {50, 65, 1600},
       {{"InterceptLeft", INTERCEPT_LEFT},
        {"InterceptRight", mirrored(INTERCEPT_LEFT)},
        {"CrossLeft", CROSS_LEFT},
        {"CrossRight", mirrored(CROSS_LEFT)}}},
      {EnemyType::F22_2, "F22_2", 5, 220.0f, {0.75f, 0.35f, 0.25f, 1.0f}, {0, 60, -750},
       {{"OvertakeLeft", OVERTAKE_LEFT},
        {"OvertakeRight", mirrored(OVERTAKE_LEFT)},
        {"OvertakeHigh", OVERTAKE_HIGH},
        {"OvertakeLow", OVERTAKE_LOW}}},
  };
  return groups;
}

std::vector<EnemySpawnManager::EnemySpawnWave> spawnWaves() {
  const glm::vec3 interceptor = enemyGroups()[0].spawnPosition;
  const glm::vec3 striker = enemyGroups()[1].spawnPosition;
  using enum EnemyType;
  // Turn intervals and waits in seconds; missiles come from ahead at the aircraft.
  return {
      wave(F22_1, 2.0f, 1.0f, interceptor),
      wave(F22_1, 2.0f, 1.0f, interceptor),
      wave(F22_2, 3.5f, 1.0f, striker),
      wave(F22_2, 2.0f, 1.0f, striker),
      wave(Missile, 4.5f, 1.0f, {0, MISSILE_HEIGHT, 1400}),
      wave(F22_1, 3.5f, 1.0f, interceptor),
      wave(F22_1, 2.0f, 1.0f, interceptor),
      wave(F22_2, 4.0f, 1.0f, striker),
      wave(Missile, 4.0f, 1.0f, {-90, MISSILE_HEIGHT, 1300}),
      wave(F22_1, 3.5f, 1.0f, interceptor),
      wave(F22_2, 2.0f, 1.0f, striker),
      wave(F22_1, 2.0f, 1.0f, interceptor),
      wave(Missile, 4.5f, 1.0f, {90, MISSILE_HEIGHT, 1300}),
      wave(F22_2, 3.5f, 1.0f, striker),
      wave(F22_2, 1.5f, 1.0f, striker),
      wave(F22_1, 3.5f, 1.0f, interceptor),
      wave(F22_1, 1.5f, 1.0f, interceptor),
      wave(Missile, 4.0f, 0.5f, {0, MISSILE_HEIGHT, 1500}),
      wave(Missile, 2.0f, 0.5f, {-60, MISSILE_HEIGHT, 1300}),
      wave(F22_2, 4.0f, 1.0f, striker),
      wave(F22_1, 2.0f, 1.0f, interceptor),
      wave(F22_2, 2.0f, 1.0f, striker),
      wave(F22_1, 2.0f, 1.0f, interceptor),
      wave(Missile, 4.5f, 1.0f, {60, MISSILE_HEIGHT, 1400}),
  };
}

}  // namespace mission
