// EnvironmentManager: the ground shift, the patch moves and the sun.
#include "game/environment_manager.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/air_controller.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/read_only_attribute.h"

namespace {

// Keeps a small set of ground patches under an aircraft that flies without end. Each frame the
// rows slide against the aircraft's speeds, then its position is compared with the edges of the
// current centre patch and current row. Crossing an edge changes an index, which is wrapped into
// range before it is used. Sideways moves are made on row 0 and then copied to row 1. The sun
// follows the camera separately, in the late update.
void moveBy(engine::SceneObject* object, glm::vec3 delta) {
  if (object != nullptr) object->transform().setPosition(object->transform().position() + delta);
}

}  // namespace

void EnvironmentManager::onEnable() {
  // Cleared first, as a second activation would otherwise list the patches twice.
  m_groundPatchesL1.clear();
  m_groundPatchesL2.clear();
  engine::SceneObject* container = m_groundContainer.get();
  if (container == nullptr) return;
  for (engine::SceneObject* row : container->children()) m_groundPatchesL1.emplace_back(row);
  // Taking the front of an empty list is undefined; the frame update also stops when either list
  // is empty.
  if (container->children().empty()) return;
  for (engine::SceneObject* patch : container->children().front()->children()) m_groundPatchesL2.emplace_back(patch);
}

void EnvironmentManager::onStart() {
  GameManager* gameManager = GameManager::Instance();
  m_gameManager = gameManager;
  const LevelManager* levelManager = gameManager != nullptr ? gameManager->m_levelManager.get() : nullptr;
  const engine::Camera* camera = levelManager != nullptr ? levelManager->m_mainCamera.get() : nullptr;
  m_cameraMain = camera != nullptr ? &camera->sceneObject() : nullptr;
  // Must be set before the edge checks: a patch size of 1024 gives 512, the distance from a
  // patch's centre to its edge.
  m_halfSize = GetHalfPatchSize();
  if (m_cameraMain && m_sunContainer) {
    // Stored as camera minus sun, so subtracting it from a later camera position gives the sun's
    // place.
    m_sunToCamOffset = m_cameraMain->transform().position() - m_sunContainer->transform().position();
  }
}

void EnvironmentManager::onUpdate() {
  const AirController* player = m_player.get();
  if (player == nullptr || m_groundPatchesL1.empty() || m_groundPatchesL2.empty()) return;
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  // The ground moves opposite to the flight: a forward speed of 200 over 0.02 s shifts the rows by
  // -4 in z.
  const glm::vec3 shift = glm::vec3(-player->m_currentLateralSpeed, 0.0f, -player->m_currentFwdSpeed) * dt;
  for (const auto& row : m_groundPatchesL1) moveBy(row.get(), shift);

  const engine::SceneObject* center = m_groundPatchesL2[static_cast<size_t>(m_currentCenterID)].get();
  const engine::SceneObject* currentRow = m_groundPatchesL1[static_cast<size_t>(m_currentPatchID)].get();
  if (center == nullptr || currentRow == nullptr) return;
  // The x comes from a patch of row 0, the z from the current row, since the two indices move
  // independently.
  const float cx = center->transform().position().x;
  const float rz = currentRow->transform().position().z;
  const float h = static_cast<float>(m_halfSize);
  const glm::vec3 p = player->transform().position();
  // One move a frame at most; across before along.
  if (p.x > cx + h) {
    UpdatePatchField(RIGHT);
  } else if (p.x < cx - h) {
    UpdatePatchField(LEFT);
  } else if (p.z > rz + h) {
    UpdatePatchField(BACK);
  } else if (p.z < rz - h) {
    UpdatePatchField(FRONT);
  }
}

// Keeps the centre index between its neighbours by moving the patch left farthest behind to the
// other side.
void EnvironmentManager::UpdatePatchField(EInsertPatch insert) {
  const int n = static_cast<int>(m_groundPatchesL2.size());
  // Guards the modulo below against a zero count.
  if (n == 0 || m_groundPatchesL1.empty()) return;
  switch (insert) {
    case LEFT: {
      --m_currentCenterID;
      ValidatePatchField();
      const int rightmost = (m_currentCenterID + 2) % n;
      // With three patches at -1024, 0 and 1024, stepping left from centre 1 makes 0 the centre;
      // patch 2 moves by -3072 to -2048, next to it.
      moveBy(m_groundPatchesL2[static_cast<size_t>(rightmost)].get(), {-3.0f * m_groundPatchSize, 0.0f, 0.0f});
      SyncL1();
      break;
    }
    case RIGHT: {
      ++m_currentCenterID;
      ValidatePatchField();
      // The remainder of a negative number is negative in C++, so the count is added: for centre 0
      // of 3, -2 becomes 1.
      const int leftmost = ((m_currentCenterID - 2) % n + n) % n;
      moveBy(m_groundPatchesL2[static_cast<size_t>(leftmost)].get(), {3.0f * m_groundPatchSize, 0.0f, 0.0f});
      SyncL1();
      break;
    }
    case BACK:
      ++m_currentPatchID;
      ValidatePatchField();
      // Needs the wrapped index. From row 1 of two, the index goes to 2 and wraps to 0, so row 1
      // is moved; an unwrapped 2 would select row 0.
      moveBy(m_groundPatchesL1[static_cast<size_t>(GetLastPatchID())].get(), {0.0f, 0.0f, 2.0f * m_groundPatchSize});
      break;
    case FRONT:
      --m_currentPatchID;
      ValidatePatchField();
      break;
    case NONE:
      break;
  }
}

// Wraps a single step past either end: with three patches, 3 becomes 0 and -1 becomes 2.
void EnvironmentManager::ValidatePatchField() {
  const int patches = static_cast<int>(m_groundPatchesL2.size());
  const int rows = static_cast<int>(m_groundPatchesL1.size());
  if (m_currentCenterID >= patches) m_currentCenterID = 0;
  if (m_currentCenterID < 0) m_currentCenterID = patches - 1;
  if (m_currentPatchID >= rows) m_currentPatchID = 0;
  if (m_currentPatchID < 0) m_currentPatchID = rows - 1;
}

// Copies only x, so row 1 lines up with row 0 across the flight and keeps its own height and
// depth. Patches are paired by child order.
void EnvironmentManager::SyncL1() {
  if (m_groundPatchesL1.size() < 2) return;
  engine::SceneObject* secondRow = m_groundPatchesL1[1].get();
  if (secondRow == nullptr) return;
  const auto& patches = secondRow->children();
  for (size_t i = 0; i < patches.size() && i < m_groundPatchesL2.size(); ++i) {
    const engine::SceneObject* twin = m_groundPatchesL2[i].get();
    if (twin == nullptr) continue;
    engine::Transform& patch = patches[i]->transform();
    const glm::vec3 at = patch.position();
    patch.setPosition({twin->transform().position().x, at.y, at.z});
  }
}

void EnvironmentManager::onLateUpdate() {
  engine::SceneObject* sun = m_sunContainer.get();
  const engine::SceneObject* camera = m_cameraMain.get();
  if (sun == nullptr || camera == nullptr) return;
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  const glm::vec3 t = camera->transform().position() - m_sunToCamOffset;
  const glm::vec3 from = sun->transform().position();
  // The sun keeps its height and closes a part of the gap each frame: at 1/60 s, 20 / 60 is a
  // third.
  sun->transform().setPosition(engine::lerp(from, glm::vec3(t.x, from.y, t.z), dt * 20.0f));
}

void EnvironmentManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_groundContainer", m_groundContainer ? std::string_view(m_groundContainer->name()) : std::string_view());
  writer.field("m_groundPatchesL1", static_cast<int>(m_groundPatchesL1.size()), ReadOnlyAttribute{});
  writer.field("m_groundPatchesL2", static_cast<int>(m_groundPatchesL2.size()), ReadOnlyAttribute{});
  writer.field("m_groundPatchSize", m_groundPatchSize);
  writer.field("m_halfSize", m_halfSize, ReadOnlyAttribute{});
  writer.field("m_currentCenterID", m_currentCenterID, ReadOnlyAttribute{});
  writer.field("m_currentPatchID", m_currentPatchID, ReadOnlyAttribute{});
  writer.field("m_sunToCamOffset", m_sunToCamOffset, ReadOnlyAttribute{});
  writer.field("m_sunContainer", m_sunContainer ? std::string_view(m_sunContainer->name()) : std::string_view());
}
