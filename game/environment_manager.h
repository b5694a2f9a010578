// EnvironmentManager: streams the ground, a 2 × 3 grid of patches shifted
// against the aircraft's speeds, moving patches from back to front and side to
// side as the aircraft crosses their edges; keeps the sun by the camera.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class AirController;
class GameManager;

class EnvironmentManager : public engine::Component {
 public:
  enum EInsertPatch : int32_t { NONE = 0, LEFT = 1, RIGHT = 2, FRONT = 3, BACK = 4 };

  engine::Handle<GameManager> m_gameManager;
  engine::Handle<engine::SceneObject> m_groundContainer;
  std::vector<engine::Handle<engine::SceneObject>> m_groundPatchesL1;  // the rows
  std::vector<engine::Handle<engine::SceneObject>> m_groundPatchesL2;  // the patches of row 0
  float m_groundPatchSize = 1024.0f;
  int m_halfSize = -1;
  engine::Handle<AirController> m_player;
  int m_currentCenterID = 1;
  int m_currentPatchID = 0;
  engine::Handle<engine::SceneObject> m_cameraMain;
  glm::vec3 m_sunToCamOffset{0.0f};
  engine::Handle<engine::SceneObject> m_sunContainer;

  int GetHalfPatchSize() const { return static_cast<int>(m_groundPatchSize * 0.5f); }
  void UpdatePatchField(EInsertPatch insert);
  void ValidatePatchField();
  void SyncL1();
  int GetLastPatchID() const { return m_currentPatchID == 0 ? 1 : 0; }

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
};
