// TestSceneScript: a test scene runs at 60 frames per second.
#include "game/test_scene_script.h"

#include "engine/engine.h"

void TestSceneScript::onStart() { engine::Engine::current().screen().setTargetFrameRate(60); }
