// The game scene, a complete mission: the aircraft with its health, crosshair
// and evade sound; the main camera following it; two enemy groups flying the
// designed paths in the designed waves; the missile, explosion and crosshair
// marker pools; the streamed ground grid with the sun; drifting clouds; the
// game and level managers with the stage, hits, score and mission labels.
#include <string>

#include "engine/audio_source.h"
#include "engine/maths.h"
#include "engine/particle_system.h"
#include "engine/path_creator.h"
#include "game/air_controller.h"
#include "game/basic_health.h"
#include "game/camera_follow_target.h"
#include "game/cluster_emitter.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/enemy_group.h"
#include "game/enemy_mover.h"
#include "game/enemy_spawn_manager.h"
#include "game/environment_manager.h"
#include "game/explosion.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "game/combat_sounds.h"
#include "game/health_bar.h"
#include "game/hit_feedback.h"
#include "game/minimum_screen_size.h"
#include "game/missile_warning.h"
#include "game/new_record.h"
#include "game/pause_menu.h"
#include "game/score_popup.h"
#include "scenes/mission_design.h"
#include "scenes/models.h"
#include "scenes/pictures.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/sounds.h"

namespace {

using engine::SceneObject;

// The aircraft's home, where it rests and snaps back to.
constexpr glm::vec3 HOME{0.0f, 31.5f, -308.0f};
// The crosshair rides 300 ahead of the aircraft and a little above, so that
// its line of sight from the camera runs level, at the enemies' height.
constexpr glm::vec3 CROSSHAIR_OFFSET{0.0f, 7.0f, 300.0f};
// Added to half of HOME, this starts the camera at (0, 37.75, -489): 181 behind the aircraft and
// 6.25 above it.
constexpr glm::vec3 CAMERA_OFFSET{0.0f, 22.0f, -335.0f};
// Serves both as the share of the aircraft's position in the camera's start and as the follow
// component's smoothTime, so changing it moves the starting view too.
constexpr float CAMERA_FOLLOW = 0.5f;
// Tile size, tile spacing and the environment manager's patch size all come from this one number,
// so the tiles keep meeting edge to edge when it changes.
constexpr float GROUND_PATCH = 2048.0f;
// The sizes of the three pools. Their objects are all built with the scene and wait inactive under
// their manager's object.
constexpr int MARKERS = 6;
constexpr int MISSILES = 8;
constexpr int EXPLOSIONS = 8;

// Creates an object under a parent. The position is set after the parenting and counts from the
// parent, so an empty {} puts the object at the parent's origin.
SceneObject& child(engine::Engine& engine, SceneObject& parent, const std::string& name, glm::vec3 localPosition) {
  SceneObject& object = engine.createObject(name);
  object.transform().setParent(&parent.transform(), false);
  object.transform().setLocalPosition(localPosition);
  return object;
}

// Far things are drawn larger, to at least `pixels` high at 720 lines.
void readable(SceneObject& object, float worldSize, float pixels) {
  // The callers pass the same world size that they gave the model: 3 for a missile, 14 for a
  // fireball, 12 for an enemy. Change the two together, or the minimum is worked out for the wrong
  // size.
  auto& floor = object.addComponent<MinimumScreenSize>();
  floor.m_worldSize = worldSize;
  floor.m_minPixels = pixels;
}

// Returns the object rather than the camera, because the follow component is added to it later and
// the hit feedback and level manager are wired from it.
SceneObject& buildCamera(engine::Engine& engine) {
  engine::Camera& camera = scene_kit::addMainCamera(engine, "Main Camera", CAMERA_OFFSET + CAMERA_FOLLOW * HOME,
                                                    {0.42f, 0.62f, 0.9f, 1.0f});
  camera.nearClipPlane = 0.5f;
  // Far enough for the ground ahead; crosshair markers sit halfway out.
  camera.farClipPlane = 2500.0f;
  // Aims at a point 150 ahead of the resting aircraft, which tilts the view down by about one
  // degree: 6.25 of height over a distance of 331.
  camera.transform().lookAt(HOME + glm::vec3(0.0f, 0.0f, 150.0f));
  return camera.sceneObject();
}

// Builds the aircraft from the inside out: the crosshair, health and sounds exist before the pilot
// component that points to them. The returned pilot is also how buildFeedback reaches the health
// and the crosshair. The camera gets its follow component here, since it needs the aircraft as its
// target.
AirController& buildAircraft(engine::Engine& engine, SceneObject& camera) {
  SceneObject& aircraft = engine.createObject("Aircraft");
  aircraft.transform().setPosition(HOME);
  scene_kit::addMesh(aircraft, models::aircraft(6.0f), {0.85f, 0.88f, 0.92f, 1.0f});
  scene_kit::addMesh(child(engine, aircraft, "Exhaust", {0.0f, 0.0f, -2.6f}), engine::Mesh::sphere(0.45f, 10),
           {1.0f, 0.55f, 0.1f, 1.0f});
  // A child, so it moves and turns with the aircraft. It starts at (0, 38.5, -8), only 0.75 higher
  // than the camera 481 behind it, which is what keeps the line of sight nearly level.
  SceneObject& crosshair = child(engine, aircraft, "Crosshair", CROSSHAIR_OFFSET);
  scene_kit::addMesh(crosshair, models::reticle(16.0f), {0.2f, 1.0f, 0.3f, 1.0f});

  auto& health = aircraft.addComponent<BasicHealth>();
  health.m_maxHealth = 100.0f;
  auto& evade = scene_kit::addSound(aircraft, sounds::evadeRoll());
  // The hum loops and starts by itself; the evade sound has neither setting and is handed to the
  // pilot instead.
  auto& hum = scene_kit::addSound(aircraft, sounds::engineHum(), 0.5f);
  hum.loop = true;
  hum.playOnAwake = true;

  auto& pilot = aircraft.addComponent<AirController>();
  // Taken from the same HOME that placed the object, so the aircraft starts where the pilot
  // component holds it and does not jump at the start.
  pilot.m_zDist = HOME.z;
  pilot.m_yHeight = HOME.y;
  pilot.m_localAgility = 25.0f;
  pilot.m_maxRotX = 15.0f;
  pilot.m_maxRotY = 30.0f;
  pilot.m_leanFactor = 1.5f;
  // 5 makes an evade a full turn: the roll eases toward 72 × this many degrees.
  pilot.m_smoothRotation = 5.0f;
  pilot.m_snapWaitTime = 0.6f;
  pilot.m_snapSpeed = 2.0f;
  // The roll ends when 4320 is counted at this / 60 per frame: 0.9 s.
  pilot.m_evadeSpeed = 4800.0f;
  pilot.m_evadeTriggerThreshold = 0.25f;
  pilot.m_evadeSound = &evade;
  pilot.m_health = &health;
  pilot.m_crosshair = &crosshair;

  auto& follow = camera.addComponent<CameraFollowTarget>();
  follow.target = &aircraft;
  follow.offset = CAMERA_OFFSET;
  follow.smoothTime = CAMERA_FOLLOW;
  // The camera's start, at x 0 and height 37.75, lies within both ranges. Keep it so when HOME or
  // the offset changes.
  follow.limitsH = {-5.0f, 5.0f};
  follow.limitsV = {30.0f, 45.0f};
  follow.m_lookAtHeightOffset = 150.0f;
  return pilot;
}

// Both frame pictures go to the manager; the marker squares themselves get only a plain white
// material here.
CrosshairManager& buildMarkers(engine::Engine& engine) {
  SceneObject& pool = engine.createObject("Crosshairs");
  auto& markers = pool.addComponent<CrosshairManager>();
  markers.m_crossTrace = pictures::traceFrame(64, {255, 220, 40, 255});
  markers.m_crossLock = pictures::lockFrame(64, {255, 40, 30, 255});
  for (int i = 0; i < MARKERS; ++i) {
    SceneObject& marker = child(engine, pool, "Marker" + std::to_string(i), {});
    scene_kit::addMesh(marker, engine::Mesh::quad({60.0f, 60.0f}), {1.0f, 1.0f, 1.0f, 1.0f});
    marker.setActive(false);
  }
  return markers;
}

// Each pooled missile carries its own model, smoke trail and mover, and the mover points to the
// trail on the same object.
MissileManager& buildMissiles(engine::Engine& engine) {
  SceneObject& pool = engine.createObject("Missiles");
  auto& missiles = pool.addComponent<MissileManager>();
  for (int i = 0; i < MISSILES; ++i) {
    SceneObject& missile = child(engine, pool, "Missile" + std::to_string(i), {});
    scene_kit::addMesh(missile, models::missile(3.0f), {0.95f, 0.95f, 0.9f, 1.0f});
    auto& trail = missile.addComponent<engine::ParticleSystem>();
    trail.color = {0.85f, 0.85f, 0.85f, 0.8f};
    trail.size = 2.0f;
    auto& mover = missile.addComponent<MissileMover>();
    mover.m_moveSpeed = 340.0f;
    mover.m_lerpLag = 12.0f;
    mover.m_delayedInactiveTime = 1.5f;
    mover.m_particles = {&trail};
    readable(missile, 3.0f, 10.0f);
    // Switched off last, once the object is complete. The markers, explosions and enemies are
    // parked the same way.
    missile.setActive(false);
  }
  return missiles;
}

ExplosionManager& buildExplosions(engine::Engine& engine) {
  SceneObject& pool = engine.createObject("Explosions");
  auto& explosions = pool.addComponent<ExplosionManager>();
  for (int i = 0; i < EXPLOSIONS; ++i) {
    SceneObject& blast = child(engine, pool, "Explosion" + std::to_string(i), {});
    scene_kit::addMesh(blast, models::fireball(14.0f), {1.0f, 0.5f, 0.1f, 1.0f});
    auto& fire = blast.addComponent<engine::ParticleSystem>();
    // With playOnAwake set and looping off, the fire belongs to the moment the blast awakes and
    // burns once. Its 1.2 is shorter than the 2.0 given to m_inactiveTime below; keep that order
    // when tuning either.
    fire.playOnAwake = true;
    fire.loop = false;
    fire.duration = 1.2;
    fire.color = {1.0f, 0.6f, 0.15f, 1.0f};
    fire.size = 25.0f;
    auto& explosion = blast.addComponent<Explosion>();
    explosion.m_inactiveTime = 2.0f;
    readable(blast, 14.0f, 56.0f);
    // Two sources on the one object, the near sound first and the far one second; code that
    // indexes the list depends on that order.
    explosion.m_explosionAudio = {&scene_kit::addSound(blast, sounds::explosionNear()), &scene_kit::addSound(blast, sounds::explosionFar())};
    blast.setActive(false);
  }
  return explosions;
}

// The paths under one object at the origin, then the groups and their enemies.
void buildEnemies(engine::Engine& engine, SceneObject& container, CrosshairManager& markers) {
  SceneObject& paths = engine.createObject("Paths");
  for (const mission::GroupDesign& design : mission::enemyGroups()) {
    // The groups become children of the container in the order of mission::enemyGroups(). The
    // container is the one the spawn manager was given, so a group placed elsewhere would be out
    // of its reach.
    SceneObject& groupObject = child(engine, container, design.name + " Group", {});
    auto& group = groupObject.addComponent<EnemyGroup>();
    group.m_enemyType = design.type;
    group.m_crosshairManager = &markers;
    for (const mission::PathDesign& pathDesign : design.paths) {
      // The path objects hang under their own parent at the origin, not under the group, so the
      // design's points mean the same in local and in world coordinates.
      auto& path = child(engine, paths, pathDesign.name, {}).addComponent<engine::PathCreator>();
      path.setControlPoints(pathDesign.points);
      // Keeps the order of the design, so a path has the same index in the group as in
      // design.paths.
      group.m_path.emplace_back(&path);
    }
    for (int i = 0; i < design.enemies; ++i) {
      SceneObject& enemyObject = child(engine, groupObject, design.name + " #" + std::to_string(i), {});
      enemyObject.setTag("Enemy");
      scene_kit::addMesh(enemyObject, models::aircraft(12.0f), design.colour);
      scene_kit::addMesh(child(engine, enemyObject, "Afterburner", {0.0f, 0.0f, -5.0f}), engine::Mesh::sphere(0.9f, 10),
               {1.0f, 0.45f, 0.1f, 1.0f});
      auto& enemy = enemyObject.addComponent<Enemy>();
      enemy.m_engineFlyby = {&scene_kit::addSound(enemyObject, sounds::flybyHigh(), 0.6f),
                             &scene_kit::addSound(enemyObject, sounds::flybyLow(), 0.6f)};
      readable(enemyObject, 12.0f, 14.0f);
      // The mover gets its speed here but no path; the paths are held by the group.
      auto& mover = enemyObject.addComponent<EnemyMover>();
      mover.speed = design.speed;
      // At the end of its path an enemy stays at the last point, where the other modes would send
      // it round again or back.
      mover.m_endOfPathInstruction = engine::EndOfPathInstruction::Stop;
      // An enemy waits inactive until it is launched, so none is seen before its wave.
      enemyObject.setActive(false);
    }
  }
}

EnvironmentManager& buildWorld(engine::Engine& engine, AirController& pilot) {
  SceneObject& ground = engine.createObject("Ground");
  // Painted once and shared by all six tiles.
  const auto grid = pictures::grid(256, 8, {70, 130, 60, 255}, {40, 85, 40, 255});
  // Two rows of three tiles: the rows at z 0 and 2048, the columns at x -2048, 0 and 2048. Each
  // row is an object of its own, so moving it takes its three tiles along.
  for (int row = 0; row < 2; ++row) {
    SceneObject& rowObject = child(engine, ground, "Row" + std::to_string(row), {0.0f, 0.0f, row * GROUND_PATCH});
    for (int column = 0; column < 3; ++column) {
      SceneObject& patch = child(engine, rowObject, "Patch" + std::to_string(column),
                                 {(column - 1) * GROUND_PATCH, 0.0f, 0.0f});
      scene_kit::addMesh(patch, engine::Mesh::plane({GROUND_PATCH, GROUND_PATCH}), {1, 1, 1, 1})
          .sharedMaterial()
          ->setMainTexture(grid);
    }
  }
  SceneObject& sun = engine.createObject("Sun");
  // About 2390 ahead of the camera's start, just within the far plane of 2500; placed much farther
  // out, the sun would be cut off.
  sun.transform().setPosition({700.0f, 450.0f, 1900.0f});
  scene_kit::addMesh(sun, engine::Mesh::sphere(140.0f, 20), {1.0f, 0.95f, 0.6f, 1.0f});

  auto& environment = engine.createObject("EnvironmentManager").addComponent<EnvironmentManager>();
  environment.m_groundContainer = &ground;
  environment.m_groundPatchSize = GROUND_PATCH;
  environment.m_player = &pilot;
  environment.m_sunContainer = &sun;
  return environment;
}

void buildClouds(engine::Engine& engine) {
  auto& emitterObject = engine.createObject("CloudEmitter");
  // This is 2789 ahead of the camera's start, beyond the far plane of 2500, so a cloud that begins
  // here comes into view only on its way in.
  emitterObject.transform().setPosition({0.0f, 380.0f, 2300.0f});
  // Facing back toward the aircraft, so the clouds drift past it with the ground.
  emitterObject.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  auto& emitter = emitterObject.addComponent<ClusterEmitter>();
  for (int variant = 0; variant < 2; ++variant) {
    // The templates are hidden and serve only as models for the emitter; the two variants give the
    // clouds different shapes.
    SceneObject& cloud = engine.createObject("CloudTemplate" + std::to_string(variant));
    scene_kit::addMesh(cloud, models::cloud(80.0f, variant), {1.0f, 1.0f, 1.0f, 0.92f});
    cloud.setActive(false);
    emitter.Clusters.emplace_back(&cloud);
  }
  emitter.MaxClusters = 20;
  emitter.ClusterAcceleration = 500.0f;
  emitter.SpawnRate = 0.3f;
  emitter.LifeTime = 5.6f;
  emitter.Size = {0.8f, 2.2f};
  emitter.Shape = {250.0f, 1000.0f};
}

// Carries the labels from buildHud to the level manager. It owns none of them: they are components
// of scene objects.
struct HudLabels {
  engine::TextLabel* stage;
  engine::TextLabel* hits;
  engine::TextLabel* score;
  engine::TextLabel* missionStart;
  engine::TextLabel* missionEnd;
};

// A caption and its number, side by side in the top left corner.
engine::TextLabel& addCounter(engine::Engine& engine, const std::string& caption, float row) {
  // Offsets count from the top left corner and y points up, so each row lies 36 lower: row 0 at
  // -30, row 2 at -102.
  const glm::vec2 anchor{0.0f, 1.0f};
  scene_kit::addLabel(engine, caption + "Caption", caption,
                      {.anchor = anchor, .offset = {90.0f, -30.0f - 36.0f * row}, .size = {140.0f, 32.0f},
                       .alignment = engine::TextAlignment::Left});
  // Only the number is returned, as the caption never needs to be reached again.
  return scene_kit::addLabel(engine, caption + "Num", "0",
                             {.anchor = anchor, .offset = {250.0f, -30.0f - 36.0f * row}, .size = {160.0f, 32.0f},
                              .color = {1.0f, 0.85f, 0.3f, 1.0f}, .alignment = engine::TextAlignment::Left});
}

HudLabels buildHud(engine::Engine& engine) {
  HudLabels hud{};
  hud.stage = &addCounter(engine, "STAGE", 0.0f);
  hud.hits = &addCounter(engine, "HITS", 1.0f);
  hud.score = &addCounter(engine, "SCORE", 2.0f);
  hud.missionStart = &scene_kit::addLabel(engine, "MissionStart", "MISSION START",
                                          {.anchor = {0.5f, 0.6f}, .size = {700.0f, 80.0f}, .fontSize = 56,
                                           .color = {1.0f, 0.9f, 0.2f, 1.0f}});
  hud.missionEnd = &scene_kit::addLabel(engine, "MissionEnd", "MISSION COMPLETE - PRESS P",
                                        {.anchor = {0.5f, 0.6f}, .size = {900.0f, 80.0f}, .fontSize = 48,
                                         .color = {0.3f, 1.0f, 0.4f, 1.0f}});
  // Both wait hidden: the level manager blinks the one and shows the other.
  hud.missionStart->sceneObject().setActive(false);
  hud.missionEnd->sceneObject().setActive(false);
  return hud;
}

// Adds a plain coloured rectangle that takes no part in pointer hits. That matters for the flash
// and the pause overlay, which cover the whole screen and would otherwise catch every click.
engine::UiImage& addImage(SceneObject& object, engine::UiRect rect, glm::vec4 color) {
  auto& image = object.addComponent<engine::UiImage>();
  image.rect = rect;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// Beside the HUD: the health bar, the hit flash and shake, the points of a
// hit, the missile warning, the sounds of launches, locks and the mission,
// and the new record at its end.
void buildFeedback(engine::Engine& engine, AirController& pilot, SceneObject& camera) {
  // The back and the fill share this rectangle, so a full bar covers its back exactly; the caption
  // takes only the anchor from it.
  const engine::UiRect bar{{1.0f, 1.0f}, {-190.0f, -34.0f}, {300.0f, 18.0f}};
  scene_kit::addLabel(engine, "HEALTHCaption", "HEALTH",
                      {.anchor = bar.anchor, .offset = {-400.0f, -34.0f}, .size = {120.0f, 32.0f},
                       .alignment = engine::TextAlignment::Right});
  addImage(engine.createObject("HealthBarBack"), bar, {0.1f, 0.1f, 0.12f, 0.7f});
  auto& healthBar = engine.createObject("HealthBar").addComponent<HealthBar>();
  healthBar.m_health = pilot.m_health;
  healthBar.m_fill = &addImage(healthBar.sceneObject(), bar, {0.3f, 0.9f, 0.35f, 0.95f});

  auto& popup = scene_kit::addLabel(engine, "ScorePopup", "+1500",
                                    {.size = {240.0f, 48.0f}, .fontSize = 36, .color = {1.0f, 0.9f, 0.3f, 1.0f}});
  popup.sceneObject().setActive(false);
  // The component sits on an object of its own, which stays active while the label is hidden. On
  // the label's object it would be switched off together with it. The missile warning, the new
  // record and the pause menu are split the same way.
  auto& points = engine.createObject("ScorePopups").addComponent<ScorePopup>();
  points.m_label = &popup;
  points.m_crosshair = pilot.m_crosshair;

  auto& warningLabel = scene_kit::addLabel(engine, "MissileWarningLabel", "MISSILE!",
                                           {.anchor = {0.5f, 0.75f}, .size = {400.0f, 56.0f}, .fontSize = 44,
                                            .color = {1.0f, 0.25f, 0.2f, 1.0f}});
  warningLabel.sceneObject().setActive(false);
  SceneObject& warningObject = engine.createObject("MissileWarning");
  auto& beep = scene_kit::addSound(warningObject, sounds::missileWarning(), 0.6f);
  // Loops, so it sounds until it is stopped; it is not set to start by itself.
  beep.loop = true;
  auto& warning = warningObject.addComponent<MissileWarning>();
  warning.m_label = &warningLabel;
  warning.m_beep = &beep;

  SceneObject& soundsObject = engine.createObject("CombatSounds");
  // Each sound has its own source, so a launch and a lock can be heard at the same time.
  auto& combat = soundsObject.addComponent<CombatSounds>();
  combat.m_launch = &scene_kit::addSound(soundsObject, sounds::missileLaunch(), 0.7f);
  combat.m_lock = &scene_kit::addSound(soundsObject, sounds::lock(), 0.6f);
  combat.m_missionStart = &scene_kit::addSound(soundsObject, sounds::missionStart());
  combat.m_missionEnd = &scene_kit::addSound(soundsObject, sounds::missionEnd());

  auto& recordLabel = scene_kit::addLabel(engine, "NewRecordLabel", "NEW RECORD!",
                                          {.anchor = {0.5f, 0.48f}, .size = {700.0f, 64.0f}, .fontSize = 44,
                                           .color = {1.0f, 0.85f, 0.3f, 1.0f}});
  recordLabel.sceneObject().setActive(false);
  SceneObject& recordObject = engine.createObject("NewRecord");
  auto& record = recordObject.addComponent<NewRecord>();
  record.m_label = &recordLabel;
  record.m_sound = &scene_kit::addSound(recordObject, sounds::newRecord());

  // Over everything else of the HUD.
  SceneObject& hitObject = engine.createObject("HitFeedback");
  auto& hit = hitObject.addComponent<HitFeedback>();
  hit.m_health = pilot.m_health;
  // Starts with alpha 0 and so is invisible until the feedback raises it. The size of 4096 reaches
  // past every edge of the 720p screen.
  hit.m_flash = &addImage(hitObject, {{0.5f, 0.5f}, {0.0f, 0.0f}, {4096.0f, 4096.0f}}, {0.9f, 0.05f, 0.0f, 0.0f});
  // The same object carries CameraFollowTarget, so reckon with both components when changing how
  // the camera moves.
  hit.m_camera = &camera;
  hit.m_hitSound = &scene_kit::addSound(hitObject, sounds::hit());
}

// The pause overlay, hidden, and the menu that shows it.
void buildPauseMenu(engine::Engine& engine) {
  SceneObject& overlay = engine.createObject("PauseOverlay");
  addImage(overlay, {{0.5f, 0.5f}, {0.0f, 0.0f}, {4096.0f, 4096.0f}}, {0.02f, 0.03f, 0.08f, 0.65f});
  // Hangs a label under the overlay and hands it back, so that switching the overlay alone shows
  // or hides the backdrop and all the texts.
  auto under = [&](engine::TextLabel& label) -> engine::TextLabel& {
    label.sceneObject().transform().setParent(&overlay.transform(), false);
    return label;
  };
  under(scene_kit::addLabel(engine, "PausedLabel", "PAUSED",
                            {.anchor = {0.5f, 0.66f}, .size = {600.0f, 80.0f}, .fontSize = 64,
                             .color = {1.0f, 0.85f, 0.3f, 1.0f}}));
  // Kept outside the overlay: as its child, the menu would be inactive along with it and could not
  // open it.
  auto& menu = engine.createObject("PauseMenu").addComponent<PauseMenu>();
  menu.m_overlay = &overlay;
  const char* names[] = {"PauseResume", "PauseBackToTitle", "PauseQuit"};
  // Fills the slots in the order resume, back to title, quit, at offsets 0, -60 and -120. The
  // labels start with no text, and the names are those of the objects, not captions.
  for (int i = 0; i < 3; ++i) {
    menu.m_choices[static_cast<size_t>(i)] =
        &under(scene_kit::addLabel(engine, names[i], "", {.anchor = {0.5f, 0.5f}, .offset = {0.0f, -60.0f * i},
                                                            .size = {600.0f, 48.0f}, .fontSize = 36}));
  }
  under(scene_kit::addLabel(engine, "PauseHint", "D-pad or arrows to choose, P or Space to confirm",
                            {.anchor = {0.5f, 0.2f}, .size = {900.0f, 30.0f}, .fontSize = 20}));
  overlay.setActive(false);
}

}  // namespace

// Builds the mission in the order its parts need each other: the camera before the aircraft that
// it follows, the markers before the enemy groups that point to them, the pilot before the world
// and the feedback. The builders return references, and the managers keep plain pointers to those
// objects, so the objects have to live as long as the managers use them.
void buildGameScene(engine::Engine& engine) {
  auto& gameManager = engine.createObject("GameManager").addComponent<GameManager>();
  scene_kit::addMusic(engine, 0.35f);
  gameManager.m_screenResolution = RES_720P;

  SceneObject& cameraObject = buildCamera(engine);
  AirController& pilot = buildAircraft(engine, cameraObject);
  CrosshairManager& markers = buildMarkers(engine);

  // The spawn manager comes before the enemies, so a launched enemy is on its
  // path before the frame is drawn.
  auto& spawner = engine.createObject("EnemySpawnManager").addComponent<EnemySpawnManager>();
  // Handed to the spawn manager while still empty; buildEnemies fills it a few lines further down.
  SceneObject& groups = engine.createObject("EnemyGroups");
  spawner.m_loopWaves = true;
  spawner.m_enemySpawnContainer = &groups;
  spawner.m_enemySpawnWave = mission::spawnWaves();
  buildEnemies(engine, groups, markers);

  MissileManager& missiles = buildMissiles(engine);
  ExplosionManager& explosions = buildExplosions(engine);
  EnvironmentManager& environment = buildWorld(engine, pilot);
  buildClouds(engine);
  const HudLabels hud = buildHud(engine);
  buildFeedback(engine, pilot, cameraObject);
  buildPauseMenu(engine);

  // Created last, since it points to nearly everything built above.
  auto& level = engine.createObject("LevelManager").addComponent<LevelManager>();
  level.m_player = &pilot;
  level.m_environmentManager = &environment;
  level.m_mainCamera = cameraObject.getComponent<engine::Camera>();
  level.m_enemySpawnManager = &spawner;
  level.m_crosshairManager = &markers;
  level.m_missileManager = &missiles;
  level.m_explosionManager = &explosions;
  // The spawn manager is set to loop its waves, and this gives the level manager the limit of two
  // loops.
  level.m_numMaxLoopedSpawnWaves = 2;
  level.m_stageNum = hud.stage;
  level.m_hitNum = hud.hits;
  level.m_scoreNum = hud.score;
  level.m_missionStart = hud.missionStart;
  level.m_missionEnd = hud.missionEnd;
  // Closes the circle: the game manager was created first, before there was a level manager to
  // point to.
  gameManager.m_levelManager = &level;
}
