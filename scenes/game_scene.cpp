// The game scene: the game manager, the level manager with its labels and the
// main camera.
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace {

struct HudLabels {
  engine::TextLabel* stage;
  engine::TextLabel* hits;
  engine::TextLabel* score;
  engine::TextLabel* missionStart;
  engine::TextLabel* missionEnd;
};

// A caption and its number, side by side in the top left corner.
engine::TextLabel& addCounter(engine::Engine& engine, const std::string& caption, float row) {
  const glm::vec2 anchor{0.0f, 1.0f};
  scene_kit::addLabel(engine, caption + "Caption", caption,
                      {.anchor = anchor, .offset = {90.0f, -30.0f - 36.0f * row}, .size = {140.0f, 32.0f},
                       .alignment = engine::TextAlignment::Left});
  return scene_kit::addLabel(engine, caption + "Num", "0",
                             {.anchor = anchor, .offset = {250.0f, -30.0f - 36.0f * row}, .size = {160.0f, 32.0f},
                              .color = {1.0f, 0.85f, 0.3f, 1.0f}, .alignment = engine::TextAlignment::Left});
}

HudLabels addHud(engine::Engine& engine) {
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

}  // namespace

void buildGameScene(engine::Engine& engine) {
  engine::Camera& camera =
      scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 3.0f, -12.0f}, {0.45f, 0.65f, 0.9f, 1.0f});
  const HudLabels hud = addHud(engine);

  auto& gameManager = engine.createObject("GameManager").addComponent<GameManager>();
  gameManager.m_screenResolution = RES_720P;

  auto& levelManager = engine.createObject("LevelManager").addComponent<LevelManager>();
  levelManager.m_mainCamera = &camera;
  levelManager.m_stageNum = hud.stage;
  levelManager.m_hitNum = hud.hits;
  levelManager.m_scoreNum = hud.score;
  levelManager.m_missionStart = hud.missionStart;
  levelManager.m_missionEnd = hud.missionEnd;
  gameManager.m_levelManager = &levelManager;
}
