// The level manager's score keeping, mission-start blinking, mission end and
// restart.
#include "game/level_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/method_table.h"
#include "engine/scene_object.h"
#include "game/enemy_spawn_manager.h"
#include "game/game_manager.h"
#include "game/input_manager.h"

namespace {
// Carries a mission from its blinking start label to the return to the title. The start links this
// object with the game manager and sets off the blinking, whose last step calls StartIntro(). From
// then on the game manager's state picks each frame's work: the end check and time points in
// gameplay, the wait for P in the outro. Hits and time both score through AddScore(), which
// updates number and label together.
void show(const engine::Handle<engine::TextLabel>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

void LevelManager::AddScore(int amount) {
  m_currentScore += amount;
  show(m_scoreNum, m_currentScore);
}

void LevelManager::AddHit() {
  m_currentHits += 1;
  AddScore(HIT_POINTS);
  show(m_hitNum, m_currentHits);
}

void LevelManager::OnResetState() {
  show(m_stageNum, m_currentStage);
  show(m_hitNum, m_currentHits);
  show(m_scoreNum, m_currentScore);
}

void LevelManager::onStart() {
  m_gameManager = GameManager::Instance();
  // Other components reach the level through the game manager, as MissileManager does.
  if (m_gameManager) m_gameManager->m_levelManager = this;
  OnResetState();
  invokeRepeating("BlinkMissionStart", 0.0, BLINK_PERIOD);
}

void LevelManager::BlinkMissionStart() {
  if (!m_missionStart) return;
  engine::SceneObject& label = m_missionStart->sceneObject();
  label.setActive(!label.activeSelf());
  // Only switching on counts. With a label that starts inactive and a count of 6, the sixth
  // showing falls on the eleventh call, 2.5 s after the first, and is hidden again within that
  // call.
  if (label.activeSelf()) m_blinker += 1;
  if (m_blinker >= m_blinkCount) {
    // Without the cancel, the next call would show the label again and start the intro a second
    // time.
    cancelInvoke("BlinkMissionStart");
    label.setActive(false);
    if (m_gameManager) m_gameManager->StartIntro();
  }
}

void LevelManager::ShowMissionEnd() {
  if (m_missionEnd) m_missionEnd->sceneObject().setActive(true);
}

void LevelManager::DelayedRestart() { engine::Engine::current().loadScene(TITLE_SCENE); }

void LevelManager::onUpdate() {
  if (!m_gameManager) return;
  switch (m_gameManager->m_gameState) {
    case GS_OUTRO: {
      const InputManager* input = InputManager::Singleton();
      // The press only schedules the load, which follows 5 s later.
      if (input != nullptr && input->Get_down_P(1)) invoke("DelayedRestart", RESTART_DELAY);
      break;
    }
    case GS_GAMEPLAY:
      // The frame that ends the mission earns no time points.
      if (CheckMissionEnd()) return;
      AddTimePoints();
      break;
    default:
      break;
  }
}

bool LevelManager::CheckMissionEnd() {
  // Without spawn waves the mission has no end; the time points still count.
  if (!m_enemySpawnManager || m_numMaxLoopedSpawnWaves != m_enemySpawnManager->m_numLoops) return false;
  // Back to zero, so a maximum of 2 is not matched again until two more loops are counted.
  m_enemySpawnManager->m_numLoops = 0;
  m_gameManager->StartOutro();
  ShowMissionEnd();
  return true;
}

void LevelManager::AddTimePoints() {
  // At 60 frames a second each frame adds about 1.67 and pays 1 point; at 160 it adds 0.625 and
  // pays 1 point every second frame.
  m_accumScore += static_cast<float>(engine::Engine::current().clock().deltaTime() * 100.0);
  if (m_accumScore >= 1.0f) {
    // The whole points count; the fraction is dropped.
    AddScore(static_cast<int>(m_accumScore));
    m_accumScore = 0.0f;
  }
}

const engine::MethodTable& LevelManager::methods() const {
  // The delayed and repeated calls name their methods by these strings, so a rename must change
  // both places.
  static const engine::MethodTable table = engine::MethodTable::of<LevelManager>()
                                               .add("BlinkMissionStart", &LevelManager::BlinkMissionStart)
                                               .add("DelayedRestart", &LevelManager::DelayedRestart);
  return table;
}

void LevelManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("m_numMaxLoopedSpawnWaves", m_numMaxLoopedSpawnWaves);
  writer.field("m_currentStage", m_currentStage);
  writer.field("m_currentHits", m_currentHits, FieldAccess::ReadOnly);
  writer.field("m_currentScore", m_currentScore, FieldAccess::ReadOnly);
  writer.field("m_accumScore", m_accumScore, FieldAccess::ReadOnly);
  writer.field("m_finalScore", m_finalScore, FieldAccess::ReadOnly);
  writer.field("m_blinkCount", m_blinkCount, FieldAccess::ReadOnly);
  writer.field("m_blinker", m_blinker, FieldAccess::ReadOnly);
}
