// Audio sources: a clip of a given length that plays, stops, and reads as
// playing until game time has run past its end (or forever when looping).
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

struct AudioClip {
  std::string name;
  double length = 1.0;  // seconds
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;

  void play();
  void stop();
  bool isPlaying() const;
  int timesPlayed() const { return timesPlayed_; }
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override { return std::make_shared<AudioSource>(*this); }

 protected:
  void onDisable() override { stop(); }

 private:
  bool playing_ = false;
  double startedAt_ = 0.0;
  int timesPlayed_ = 0;
};

}  // namespace engine
