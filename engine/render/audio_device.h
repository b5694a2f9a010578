// The sound card: an SDL audio device fed from a queue with each frame's block
// of the engine's mixer. Headless runs open SDL's dummy driver (or the one
// SDL_AUDIODRIVER names, such as "disk"), so the same path runs without sound
// hardware. With no device at all the game runs silent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

class AudioDevice {
 public:
  // How far ahead of the card the queue is kept: enough for one late frame.
  static constexpr double LeadSeconds = 0.035;

  explicit AudioDevice(bool headless);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }

  // Queues one frame's block. A queue that runs dry is topped up with silence
  // to the lead again; blocks that would pile up beyond a few leads (a
  // headless run faster than real time) are dropped.
  void play(const std::vector<float>& block);
  // Seconds of sound waiting in the queue: the delay of a sound started now.
  double queuedSeconds() const;
  // The mean of queuedSeconds() as each block went in: how long the samples
  // of a frame wait before the card plays them.
  double meanQueuedSeconds() const { return blocks_ > 0 ? queuedSum_ / static_cast<double>(blocks_) : 0.0; }
  int64_t underruns() const { return underruns_; }
  int64_t dropped() const { return dropped_; }

 private:
  uint32_t device_ = 0;  // SDL_AudioDeviceID
  std::string driver_;
  int64_t underruns_ = 0;
  int64_t dropped_ = 0;
  int64_t blocks_ = 0;
  double queuedSum_ = 0.0;
  std::vector<float> silence_;
};

}  // namespace engine::render
