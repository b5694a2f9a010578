// TestRotate: screen mode at start; P toggles the turning, 45 degrees a second.
#include "game/test_rotate.h"

#include "engine/engine.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/e_screen_resolution.h"
#include "game/input_manager.h"
#include "game/read_only_attribute.h"

// Sets the display mode and keeps a handle to the input manager at start, then turns the object
// frame by frame while m_doRotate is set. The button is read before the turn, so a press takes
// effect in the same frame. Without an input manager the toggle is skipped and the turning goes on
// as last set.
void TestRotate::onStart() {
  m_inputManager = InputManager::Singleton();
  engine::Screen& screen = engine::Engine::current().screen();
  const glm::ivec2 size = screenSize(RES_720P).value_or(glm::ivec2(1280, 720));
  screen.setResolution(size.x, size.y, engine::FullScreenMode::ExclusiveFullScreen, 60);
  screen.setTargetFrameRate(60);
  screen.setVSyncCount(0);
}

void TestRotate::onUpdate() {
  if (InputManager* input = m_inputManager.get(); input != nullptr && input->Get_down_P(1)) m_doRotate = !m_doRotate;
  if (m_doRotate) {
    const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
    // Scaling by frame time keeps the speed the same at any frame rate: a frame of 0.02 seconds
    // turns the object 0.9 degrees.
    transform().rotate({0.0f, DEGREES_PER_SECOND * dt, 0.0f}, engine::Space::Self);
  }
}

void TestRotate::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_doRotate", m_doRotate);
  writer.field("m_inputManager", static_cast<bool>(m_inputManager), ReadOnlyAttribute{});
}
