// Particle systems: play, stop and is-playing, with a looping or timed emission
// the renderer draws as a simple puff of particles.
#pragma once

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  double duration = 1.0;  // seconds of emission when not looping
  bool loop = true;
  bool playOnAwake = false;
  glm::vec4 color{1.0f, 0.8f, 0.4f, 1.0f};
  float size = 1.0f;

  void play();
  void stop();
  bool isPlaying() const;
  // Seconds since play() (0 when stopped); the renderer animates by it.
  double age() const;
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override { return copyOf(*this); }

 protected:
  void onEnable() override {
    if (playOnAwake) play();
  }
  void onDisable() override { stop(); }

 private:
  bool playing_ = false;
  double startedAt_ = 0.0;
};

}  // namespace engine
