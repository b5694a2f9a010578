// The title scene: a camera looking at an aircraft model, the title, its
// "press P" line, the best score and the controls, the music, and the
// TitleScreen component that starts the game.
#include "game/high_score_board.h"
#include "game/title_screen.h"
#include "scenes/models.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

void buildTitleScene(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 2.0f, -12.0f}, {0.25f, 0.45f, 0.75f, 1.0f})
      .transform()
      .lookAt({0.0f, 0.0f, 0.0f});
  engine::SceneObject& aircraft = engine.createObject("TitleAircraft");
  scene_kit::addMesh(aircraft, models::aircraft(6.0f), {0.55f, 0.6f, 0.65f, 1.0f});
  aircraft.transform().setEulerAngles({-10.0f, 150.0f, 15.0f});
  scene_kit::addLabel(engine, "TitleLabel", "KIVO AIR COMBAT",
                      {.anchor = {0.5f, 0.8f}, .size = {800.0f, 80.0f}, .fontSize = 64, .color = {1.0f, 0.85f, 0.3f, 1.0f}});
  scene_kit::addLabel(engine, "PressPLabel", "Press P to start", {.anchor = {0.5f, 0.2f}, .fontSize = 32});
  auto& best = scene_kit::addLabel(engine, "BestScoreLabel", "",
                                   {.anchor = {0.5f, 0.68f}, .size = {800.0f, 40.0f}, .fontSize = 28,
                                    .color = {1.0f, 0.95f, 0.7f, 1.0f}});
  best.sceneObject().setActive(false);
  engine.createObject("HighScoreBoard").addComponent<HighScoreBoard>().m_label = &best;
  // The keyboard's stand-ins for the controller, for a player at a desktop.
  scene_kit::addLabel(engine, "ControlsLabel",
                      "Controller: left stick steer, P fire, flick the stick across to roll, menu pause",
                      {.anchor = {0.5f, 0.12f}, .size = {1200.0f, 28.0f}, .fontSize = 20,
                       .color = {0.9f, 0.95f, 1.0f, 1.0f}});
  scene_kit::addLabel(engine, "KeysLabel",
                      "Keyboard: arrows steer, Space or P fire, Z / C roll, Esc pause, F11 full screen, Ctrl+Q quit",
                      {.anchor = {0.5f, 0.07f}, .size = {1200.0f, 28.0f}, .fontSize = 20,
                       .color = {0.9f, 0.95f, 1.0f, 1.0f}});
  scene_kit::addMusic(engine, 0.5f);
  engine.createObject("TitleScreen").addComponent<TitleScreen>();
}
