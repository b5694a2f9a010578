// What a spawn wave launches and what an enemy group serves.
#pragma once

#include <cstdint>

// Scoped: the wave data may hold other values, which launch nothing.
enum class EnemyType : int32_t {
  F22_1 = 0,
  F22_2 = 1,
  Missile = 2,
};
