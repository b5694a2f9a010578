// Advancing the engine clock by one frame.
#include "engine/clock.h"

namespace engine {

void Clock::beginFrame(double dt) {
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  unscaledTime_ += dt;
  deltaTime_ = dt * timeScale_;
  time_ += deltaTime_;
  wallClock_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(dt));
}

}  // namespace engine
