// A small battle scene for the combat tests, loaded through the engine's
// build list: camera, game and level managers, the aircraft with its health,
// evade sound and crosshair, pools of crosshair markers, missiles and
// explosions, plus whatever a test adds (enemies, groups, waves).
#pragma once

#include <functional>
#include <string>

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "game/air_controller.h"
#include "game/basic_health.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/explosion.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "tests/game/game_fixture.h"

// Builds a battle scene from a Layout and gives the tests handles to its parts. A test fills in a
// Layout and calls load, which registers the build as a scene and loads it; build creates the
// objects, links them to the level manager and fills the handles, so these are of use only after
// load. From there a test steps frames, usually through playUntilGameplay first if it needs the
// intro over, and moves the aircraft with stick.
class CombatRig : public GameFixture {
 protected:
  // A test changes just the values it cares about. By default the camera sits 20 behind the
  // aircraft and the crosshair 50 ahead of it, so the crosshair is 70 in front of the camera.
  struct Layout {
    glm::vec3 camera{0.0f, 0.0f, -20.0f};  // looking along +z
    glm::vec3 aircraft{0.0f, 0.0f, 0.0f};
    glm::vec3 crosshairOffset{0.0f, 0.0f, 50.0f};  // from the aircraft
    int markers = 4;
    int missiles = 4;
    float missileSpeed = 5.0f;
    int explosions = 2;
    // Runs inside the scene build, after the fixed parts.
    std::function<void(engine::Engine&)> extra;
  };

  void load(const Layout& layout) {
    // The stick is set through a static call, not held in this object, so it is centred here to
    // give each load the same start.
    stick(0.0f);
    // The layout is captured by copy because the engine keeps this function in its build list,
    // where it can outlive the caller's argument. The fixture itself is captured by pointer and
    // has to outlive the engine's use of it.
    const int index = engine.addScene("CombatRig", [this, layout](engine::Engine& e) { build(e, layout); });
    loadScene(index);
  }

  // Frames until the level manager's intro has turned into play.
  void playUntilGameplay() {
    // The frame limit turns an intro that does not end into a failure instead of a hang. The
    // assertion below leaves only this helper, so the calling test runs on unless it checks for a
    // fatal failure.
    for (int frame = 0; frame < 1000 && gameManager->m_gameState != GS_GAMEPLAY; ++frame) step();
    ASSERT_EQ(gameManager->m_gameState, GS_GAMEPLAY);
  }

  // Left stick of player 1, seen from the next frame.
  static void stick(float x, float y = 0.0f) {
    setAxis(0, game_keys::AXIS_LS_X, x);
    setAxis(0, game_keys::AXIS_LS_Y, y);
  }

  // An enemy aircraft tagged "Enemy" with one fly-by sound.
  static Enemy& addEnemy(engine::Engine& e, const std::string& name, glm::vec3 position,
                         engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = e.createObject(name);
    object.setTag("Enemy");
    // With false the object keeps its local pose under the new parent, so the position set next is
    // relative to the parent, or to the world when there is none.
    if (parent != nullptr) object.transform().setParent(&parent->transform(), false);
    object.transform().setLocalPosition(position);
    object.addComponent<engine::MeshRenderer>(engine::Mesh::cube(), engine::Material::create());
    Enemy& enemy = object.addComponent<Enemy>();
    // With a single source, whichever one the enemy picks to play is this one.
    enemy.m_engineFlyby.emplace_back(&object.addComponent<engine::AudioSource>());
    return enemy;
  }

  // Children keep the order of creation, so index 2 is "Missile2". The component is dereferenced
  // unchecked: the index must be below the layout's missile count.
  MissileMover& missile(int index) const {
    return *missiles->transform().child(index).sceneObject().getComponent<MissileMover>();
  }
  // Being active is not enough: the renderer must be on and a target set too. The renderer handle
  // is tested before it is followed.
  bool missileFlying(int index) const {
    const MissileMover& mover = missile(index);
    return mover.sceneObject().activeSelf() && mover.m_thisRenderer && mover.m_thisRenderer->enabled() &&
           mover.m_target;
  }

  engine::Handle<engine::Camera> camera;
  engine::Handle<GameManager> gameManager;
  engine::Handle<LevelManager> level;
  engine::Handle<AirController> aircraft;
  engine::Handle<BasicHealth> health;
  engine::Handle<engine::AudioSource> evadeSound;
  engine::Handle<CrosshairManager> crosshairs;
  engine::Handle<MissileManager> missiles;
  engine::Handle<ExplosionManager> explosions;

 private:
  void build(engine::Engine& e, const Layout& layout) {
    engine::SceneObject& cameraObject = e.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition(layout.camera);
    camera = &cameraObject.addComponent<engine::Camera>();

    gameManager = &e.createObject("GameManager").addComponent<GameManager>();
    engine::SceneObject& missionStart = e.createObject("MissionStart");
    engine::TextLabel& startLabel = missionStart.addComponent<engine::TextLabel>();
    // The label reference is taken first and stays usable while its object is inactive, so it can
    // still be linked to the level manager below.
    missionStart.setActive(false);
    engine::SceneObject& missionEnd = e.createObject("MissionEnd");
    engine::TextLabel& endLabel = missionEnd.addComponent<engine::TextLabel>();
    missionEnd.setActive(false);

    level = &e.createObject("LevelManager").addComponent<LevelManager>();
    level->m_mainCamera = camera;
    level->m_missionStart = &startLabel;
    level->m_missionEnd = &endLabel;
    gameManager->m_levelManager = level;

    engine::SceneObject& plane = e.createObject("Aircraft");
    plane.transform().setPosition(layout.aircraft);
    aircraft = &plane.addComponent<AirController>();
    health = &plane.addComponent<BasicHealth>();
    evadeSound = &plane.addComponent<engine::AudioSource>();
    aircraft->m_health = health;
    aircraft->m_evadeSound = evadeSound;
    aircraft->m_yHeight = layout.aircraft.y;  // home where it starts: no drift unless a test wants it
    engine::SceneObject& crosshair = e.createObject("Crosshair");
    // Parented without keeping its world pose, the crosshair moves and turns with the aircraft. An
    // aircraft at (10, 0, 0) with the default offset puts it at (10, 0, 50).
    crosshair.transform().setParent(&plane.transform(), false);
    crosshair.transform().setLocalPosition(layout.crosshairOffset);
    aircraft->m_crosshair = &crosshair;
    level->m_player = aircraft;

    engine::SceneObject& markerPool = e.createObject("Crosshairs");
    crosshairs = &markerPool.addComponent<CrosshairManager>();
    // Two separate textures, so a test can tell by pointer whether a marker shows the trace or the
    // lock picture.
    crosshairs->m_crossTrace = engine::Texture2D::create(2, 2);
    crosshairs->m_crossLock = engine::Texture2D::create(4, 4);
    // The markers are made within the scene build because the pool counts its children as it
    // starts. Each gets its own material and waits inactive until handed out; a count of 0 leaves
    // the pool empty.
    for (int i = 0; i < layout.markers; ++i) {
      engine::SceneObject& marker = e.createObject("Marker" + std::to_string(i));
      marker.transform().setParent(&markerPool.transform(), false);
      marker.addComponent<engine::MeshRenderer>(engine::Mesh::quad(), engine::Material::create());
      marker.setActive(false);
    }
    level->m_crosshairManager = crosshairs;

    engine::SceneObject& missilePool = e.createObject("Missiles");
    missiles = &missilePool.addComponent<MissileManager>();
    for (int i = 0; i < layout.missiles; ++i) {
      engine::SceneObject& object = e.createObject("Missile" + std::to_string(i));
      object.transform().setParent(&missilePool.transform(), false);
      object.addComponent<engine::MeshRenderer>(engine::Mesh::cone(), engine::Material::create());
      MissileMover& mover = object.addComponent<MissileMover>();
      // The speed is set during the build, before the missile is first launched.
      mover.m_moveSpeed = layout.missileSpeed;
      mover.m_particles.emplace_back(&object.addComponent<engine::ParticleSystem>());
      object.setActive(false);
    }
    level->m_missileManager = missiles;

    engine::SceneObject& explosionPool = e.createObject("Explosions");
    explosions = &explosionPool.addComponent<ExplosionManager>();
    for (int i = 0; i < layout.explosions; ++i) {
      engine::SceneObject& object = e.createObject("Explosion" + std::to_string(i));
      object.transform().setParent(&explosionPool.transform(), false);
      Explosion& explosion = object.addComponent<Explosion>();
      explosion.m_explosionAudio.emplace_back(&object.addComponent<engine::AudioSource>());
      object.setActive(false);
    }
    level->m_explosionManager = explosions;

    // Runs last so that the additions can use the handles and the finished links. An empty
    // function is skipped, since calling one would throw.
    if (layout.extra) layout.extra(e);
  }
};
