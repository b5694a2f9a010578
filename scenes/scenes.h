// The builders of the scenes of the build list, one per file.
#pragma once

#include "engine/engine.h"

void buildPreloadScene(engine::Engine& engine);
void buildTitleScene(engine::Engine& engine);
void buildGameScene(engine::Engine& engine);
void buildCommunityContentScene(engine::Engine& engine);
