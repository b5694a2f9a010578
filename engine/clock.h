// The engine's one clock: game time (scaled), unscaled time, frame and physics
// step lengths, the frame count and a wall-clock date-time. Only the engine's
// frame step advances it; tests set the wall clock by hand. Nothing in the
// engine or the system reads the system clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

using WallClockTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  static constexpr double PhysicsStep = 0.02;
  // Game time is a sum of frame lengths; spans of it are compared with this slack.
  static constexpr double TimeTolerance = 1e-7;

  double time() const { return time_; }                   // game time, seconds
  double deltaTime() const { return deltaTime_; }         // this frame (or physics step)
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedDeltaTime() const { return PhysicsStep; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale; }
  int64_t frameCount() const { return frameCount_; }
  WallClockTime wallClock() const { return wallClock_; }
  void setWallClock(WallClockTime now) { wallClock_ = now; }

  // Engine use: start a frame of real length dt.
  void beginFrame(double dt);
  // Engine use: inside physics steps deltaTime reads the step length.
  void enterPhysicsStep() { savedDelta_ = deltaTime_; deltaTime_ = PhysicsStep * timeScale_; }
  void leavePhysicsStep() { deltaTime_ = savedDelta_; }

 private:
  double time_ = 0.0, deltaTime_ = 0.0, unscaledTime_ = 0.0, unscaledDeltaTime_ = 0.0;
  double timeScale_ = 1.0, savedDelta_ = 0.0;
  int64_t frameCount_ = 0;
  WallClockTime wallClock_{};
};

}  // namespace engine
