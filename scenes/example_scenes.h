// The builders of the example scenes, loaded by name: scene navigation with
// the splash, and the input diagnostics.
#pragma once

#include "engine/engine.h"

inline constexpr const char* SCENE_INIT = "SceneInit";
inline constexpr const char* SCENE_SPLASH = "SceneSplash";
inline constexpr const char* SCENE_VIRTUAL_CONTROLLER = "VirtualController";

void buildSceneInit(engine::Engine& engine);
void buildSceneSplash(engine::Engine& engine);
void buildVirtualControllerScene(engine::Engine& engine);
