// The autopilot: plays the game as a person would, through the console
// controller of device 0. It looks at the scene only as a player looks at the
// screen (what is shown where) and acts only through the native input
// library's feeding API: it leaves the title with P, steers the crosshair onto
// enemies, fires when one is locked, flicks the stick to roll away from
// incoming enemy missiles, and presses P at the outro.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace app {

struct MissionResult {
  int score = 0;  // as the labels show them when the game scene is left
  int hits = 0;
  double duration = 0.0;  // seconds from the game scene's load to the mission-end label
};

class Autopilot {
 public:
  static constexpr int Device = 0;

  explicit Autopilot(int missions);
  // Looks at the scene and moves the controller for the frame about to run.
  void beforeFrame(engine::Engine& engine);
  // Every mission flown and the title reached again.
  bool finished() const { return finished_; }
  const std::vector<MissionResult>& results() const { return results_; }

 private:
  enum class Phase { WaitingForTitle, OnTitle, Flying, Outro };

  void fly(engine::Engine& engine);
  void pressP();
  void setStick(glm::vec2 stick);
  bool incomingMissile(engine::Engine& engine) const;

  int missionsToFly_;
  Phase phase_ = Phase::WaitingForTitle;
  std::vector<MissionResult> results_;
  bool finished_ = false;
  bool releaseP_ = false;
  double phaseStart_ = 0.0;
  double lastShot_ = -1.0;
  int flickFrame_ = -1;  // frames into a flick; -1 when none runs
  glm::vec2 stick_{0.0f};
};

}  // namespace app
