// Where a pool's turn goes back to its first child.
#include "game/pool_turn.h"

engine::Transform* childInTurn(const engine::Transform& pool, int& currentIndex, int countAtStart) {
  const int children = pool.childCount();
  if (currentIndex == countAtStart || currentIndex >= children) currentIndex = 0;
  return currentIndex < children ? &pool.child(currentIndex) : nullptr;
}
