// Adds the scenes to the build list in their load order: the game first.
#include "scenes/build_list.h"

#include "engine/log.h"
#include "scenes/example_scenes.h"
#include "scenes/scenes.h"

// Fills the engine's scene list, giving each scene a name, a builder function and a description.
// The order of the addScene calls decides the index a scene gets. The three game scenes must
// therefore be added first: the returned indices are compared with the header's constants, and a
// mismatch is logged while registration carries on. The example scenes are found by name, so their
// places after the game's scenes are free to change.
void registerGameScenes(engine::Engine& engine) {
  const int preload =
      engine.addScene("Preload", buildPreloadScene, "The loading caption; loads the title after two seconds");
  const int title = engine.addScene("Title", buildTitleScene, "The title screen; P, M, H or W starts a mission");
  const int game = engine.addScene("Game", buildGameScene,
                                   "The air-combat mission: waves of enemies over streamed ground, then the outro");
  // The scenes load each other by index, so the list must start with them.
  if (preload != PRELOAD_SCENE_INDEX || title != TITLE_SCENE_INDEX || game != GAME_SCENE_INDEX) {
    engine::Log::error("The game's scenes must come first in the build list");
  }
  // Added after the check, and its index is compared with nothing, so scenes may be put in around
  // it as long as the first three keep their places.
  engine.addScene("CommunityContent", buildCommunityContentScene,
                  "The community content browser: create, publish, find, rate, flag, download and delete items");
}

// Registers under the name constants of example_scenes.h, so code that loads one of these scenes
// by its constant follows a renaming.
void registerExampleScenes(engine::Engine& engine) {
  engine.addScene(SCENE_INIT, buildSceneInit, "The init scene of the navigation examples; loads SceneSplash at once");
  engine.addScene(SCENE_SPLASH, buildSceneSplash,
                  "The splash logo fades in, holds and fades out, then SceneMain is loaded");
  engine.addScene(SCENE_MAIN, buildSceneMain,
                  "A menu moved by the D-pad: load SceneGame, or go back to SceneSplash");
  engine.addScene(SCENE_GAME, buildSceneGame,
                  "A menu moved by the D-pad: back to SceneMain, or back to SceneSplash");
  engine.addScene(SCENE_SAFE_AREA, buildSafeAreaScene,
                  "D-pad left and right shrink and grow the safe area in tenths; a slider shows it");
  engine.addScene(SCENE_SHOW_PRODUCTS, buildShowProductsScene,
                  "Gamer services: gamer info, game data written and read back, app name, hardware, "
                  "plugin state, pause and menu events, 720p/1080p, quit and both mice");
  engine.addScene(SCENE_INPUT_DIAGNOSTICS, buildInputDiagnosticsScene,
                  "One controller on a 3D model with its axes, buttons, attached controllers and the console's "
                  "button pictures, and the input plots");
  engine.addScene(SCENE_INPUT_TEST, buildInputTestScene,
                  "The four players side by side: axis values and the buttons that went up or down in the last half "
                  "second");
  engine.addScene(SCENE_VIRTUAL_CONTROLLER, buildVirtualControllerScene,
                  "A 2D controller picture following the first player's buttons and sticks, with a Quit button");
}

void registerBuildList(engine::Engine& engine) {
  // Must run first: with the examples in front, SceneInit would take index 0 and the check for the
  // game's scenes would report an error.
  registerGameScenes(engine);
  registerExampleScenes(engine);
}
