// Flies an enemy along the path its group gave it and retires it at the end
// of a stopping path.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/path.h"
#include "engine/path_creator.h"

class EnemyGroup;

class EnemyMover : public engine::Component {
 public:
  float speed = 1.0f;
  engine::EndOfPathInstruction m_endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  engine::Handle<EnemyGroup> m_enemyGroup;
  engine::Handle<engine::PathCreator> m_pathCreator;
  float m_distanceTravelled = 0.0f;
  bool m_isStopped = false;

  void PathStopped();

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onUpdate() override;
};
