// Enemy: lock flags reset on activation, marker placement and fly-by sound each
// frame, explosion and clean-up on deactivation.
#include "game/enemy.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/read_only_attribute.h"

// Runs an enemy from activation to deactivation. Activation resets the lock flags, and the start
// step caches the level manager and camera that later steps rely on. Each frame then moves the
// marker and may start a fly-by sound. Deactivation undoes the lock from the enemy's side: it
// hides the marker, leaves the shared list and stops the sounds. A copy therefore must not share
// the original's list or marker.
std::shared_ptr<engine::Component> Enemy::clone() const {
  auto copy = copyOf(*this);
  copy->m_targetedEnemies = std::make_shared<EnemyList>();
  // With the original's marker still assigned, deactivating the copy would hide it.
  copy->m_activeCrosshair.reset();
  copy->m_activeCrosshairRenderer.reset();
  return copy;
}

void Enemy::onEnable() {
  m_isMissileTracing = false;
  m_isActive = true;
  m_isCrosshaired = false;
}

// If either manager is missing, the camera handle stays empty and the frame update does nothing.
void Enemy::onStart() {
  GameManager* gameManager = GameManager::Instance();
  m_levelManager = gameManager != nullptr ? gameManager->m_levelManager : engine::Handle<LevelManager>();
  m_camera = m_levelManager ? m_levelManager->m_mainCamera : engine::Handle<engine::Camera>();
}

void Enemy::onUpdate() {
  const engine::Camera* camera = m_camera.get();
  if (camera == nullptr) return;
  placeCrosshair(*camera);
  playFlyby(*camera);
}

void Enemy::placeCrosshair(const engine::Camera& camera) {
  engine::SceneObject* marker = m_activeCrosshair.get();
  if (marker == nullptr) return;
  const glm::vec3 own = transform().position();
  glm::vec3 screen = camera.worldToScreenPoint(own);
  // Puts the marker midway between the clip planes, whatever the enemy's distance: planes at 1 and
  // 1001 give a depth of 501.
  screen.z = (camera.nearClipPlane + camera.farClipPlane) * 0.5f;
  marker->transform().setPosition(camera.screenToWorldPoint(screen));
  // Flown past the camera: hide the marker but keep it assigned.
  if (own.z < camera.transform().position().z) marker->setActive(false);
}

void Enemy::playFlyby(const engine::Camera& camera) {
  if (m_engineFlyby.empty()) return;
  const glm::vec3 toCamera = camera.transform().position() - transform().position();
  // Comparing squares saves a root. An offset of (72, 0, 96) gives 5184 + 9216 = 14400, which
  // still counts as near.
  if (glm::dot(toCamera, toCamera) > FLYBY_DISTANCE_SQR) return;
  const engine::AudioSource* first = m_engineFlyby.front().get();
  if (first == nullptr || first->isPlaying()) return;
  const int pick = engine::Engine::current().random().range(0, static_cast<int>(m_engineFlyby.size()));
  if (engine::AudioSource* sound = m_engineFlyby[pick].get()) sound->play();
}

void Enemy::onDisable() {
  const LevelManager* levelManager = m_levelManager.get();
  const engine::Camera* camera = m_camera.get();
  if (levelManager != nullptr && camera != nullptr) {
    if (ExplosionManager* explosions = levelManager->m_explosionManager.get()) {
      const glm::vec3 own = transform().position();
      // An enemy level with or behind the camera leaves no explosion.
      if (own.z > camera->transform().position().z) explosions->SpawnNextTransform(own, EXPLOSION_VELOCITY);
    }
  }
  // Hide the marker before dropping its handle; afterwards this enemy can no longer reach it.
  if (engine::SceneObject* marker = m_activeCrosshair.get()) marker->setActive(false);
  m_activeCrosshair.reset();
  m_activeCrosshairRenderer.reset();
  // Only the first entry, as a list removal does; the crosshair manager enters each lock once.
  if (m_targetedEnemies) {
    const auto self = std::find_if(m_targetedEnemies->begin(), m_targetedEnemies->end(),
                                   [this](const engine::Handle<Enemy>& entry) { return entry.get() == this; });
    // An enemy that was never locked is not in its list, and erasing the end iterator is
    // undefined. The erase changes the list for all its holders, so a loop over that list must not
    // deactivate enemies while it keeps iterators.
    if (self != m_targetedEnemies->end()) m_targetedEnemies->erase(self);
  }
  m_isActive = false;
  m_isCrosshaired = false;
  m_isMissileTracing = false;
  // Any source may have been picked at random, so all are stopped.
  for (const auto& source : m_engineFlyby) {
    if (engine::AudioSource* sound = source.get()) sound->stop();
  }
}

void Enemy::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_activeCrosshair", m_activeCrosshair ? std::string_view(m_activeCrosshair->name()) : std::string_view(),
               ReadOnlyAttribute{});
  writer.field("m_targetedEnemies", m_targetedEnemies ? static_cast<int>(m_targetedEnemies->size()) : 0,
               ReadOnlyAttribute{});
  writer.field("m_engineFlyby", static_cast<int>(m_engineFlyby.size()));
  writer.field("m_isActive", m_isActive, ReadOnlyAttribute{});
  writer.field("m_isCrosshaired", m_isCrosshaired, ReadOnlyAttribute{});
  writer.field("m_isMissileTracing", m_isMissileTracing, ReadOnlyAttribute{});
}
