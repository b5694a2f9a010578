// The build list: the game's preload (0), title (1) and game (2) scenes,
// the community content browser, then the example scenes.
#pragma once

#include "engine/engine.h"

inline constexpr int PRELOAD_SCENE_INDEX = 0;
inline constexpr int TITLE_SCENE_INDEX = 1;
inline constexpr int GAME_SCENE_INDEX = 2;

void registerGameScenes(engine::Engine& engine);
// The example scenes, loaded by name.
void registerExampleScenes(engine::Engine& engine);
// The whole build list: the game's scenes, then the example scenes.
void registerBuildList(engine::Engine& engine);
