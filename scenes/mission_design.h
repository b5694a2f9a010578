// The designed mission of the game scene: the two enemy groups with the paths
// their enemies fly, and the list of spawn waves (one pass lasts about 70 s).
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/enemy_spawn_manager.h"
#include "game/enemy_type.h"

namespace mission {

struct PathDesign {
  std::string name;
  std::vector<glm::vec3> points;  // world space, from far ahead to behind the camera
};

struct GroupDesign {
  EnemyType type;
  std::string name;
  int enemies;
  float speed;       // along the path, units per second
  glm::vec4 colour;  // of the enemy models
  glm::vec3 spawnPosition;  // where a launched enemy shows before its path takes it
  std::vector<PathDesign> paths;
};

const std::vector<GroupDesign>& enemyGroups();

// The waves in order; enemy waves launch at their group's spawn position.
std::vector<EnemySpawnManager::EnemySpawnWave> spawnWaves();

}  // namespace mission
