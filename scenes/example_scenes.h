// The builders of the example scenes, loaded by name: scene navigation with
// the splash and the menus, the safe area, the gamer services and the input
// diagnostics.
#pragma once

#include "engine/engine.h"

inline constexpr const char* SCENE_INIT = "SceneInit";
inline constexpr const char* SCENE_SPLASH = "SceneSplash";
inline constexpr const char* SCENE_MAIN = "SceneMain";
inline constexpr const char* SCENE_GAME = "SceneGame";
inline constexpr const char* SCENE_SAFE_AREA = "SafeArea";
inline constexpr const char* SCENE_SHOW_PRODUCTS = "ShowProducts";
inline constexpr const char* SCENE_INPUT_DIAGNOSTICS = "InputDiagnostics";
inline constexpr const char* SCENE_INPUT_TEST = "InputTest";
inline constexpr const char* SCENE_VIRTUAL_CONTROLLER = "VirtualController";

void buildSceneInit(engine::Engine& engine);
void buildSceneSplash(engine::Engine& engine);
void buildSceneMain(engine::Engine& engine);
void buildSceneGame(engine::Engine& engine);
void buildSafeAreaScene(engine::Engine& engine);
void buildShowProductsScene(engine::Engine& engine);
void buildInputDiagnosticsScene(engine::Engine& engine);
void buildInputTestScene(engine::Engine& engine);
void buildVirtualControllerScene(engine::Engine& engine);
