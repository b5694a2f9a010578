// The builders of the game's scenes, one per file.
#pragma once

#include "engine/engine.h"

void buildPreloadScene(engine::Engine& engine);
void buildTitleScene(engine::Engine& engine);
void buildGameScene(engine::Engine& engine);
