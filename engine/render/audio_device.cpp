// Opening SDL's audio as mono float at the mixer's rate, and the queue policy.
#include "engine/render/audio_device.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/audio_mixer.h"
#include "engine/log.h"

namespace engine::render {

// Opens the device, queues a lead of silence and starts playback; afterwards play() is called with
// each block and uses the queue's length to drop, pad or simply append. A device_ of zero marks a
// failed opening, and the other methods then do nothing or report zero.
AudioDevice::AudioDevice(bool headless) {
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  // A driver named in the environment wins over the dummy; an empty value counts as none.
  if (headless && (chosen == nullptr || chosen[0] == '\0')) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info("No sound: {0}", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AudioMixer::SampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  SDL_AudioSpec got{};
  // Allowing no changes makes SDL convert to the hardware's format, so blocks can be queued
  // exactly as mixed.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) {
    Log::info("No sound: {0}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver != nullptr ? driver : "";
  silence_.assign(static_cast<size_t>(LeadSeconds * AudioMixer::SampleRate), 0.0f);
  SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(silence_.size() * sizeof(float)));
  // Devices open paused, so the lead is in place before playback begins.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  // Without a device the constructor has already released the subsystem, or never got it.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double AudioDevice::queuedSeconds() const {
  if (device_ == 0) return 0.0;
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / AudioMixer::SampleRate;
}

void AudioDevice::play(const std::vector<float>& block) {
  if (device_ == 0 || block.empty()) return;
  const double queued = queuedSeconds();
  // With a lead of 0.035 s, blocks are dropped above 0.14 s and silence is added below 0.00875 s.
  if (queued > 4.0 * LeadSeconds) {
    ++dropped_;
    return;
  }
  if (queued < 0.25 * LeadSeconds) {
    ++underruns_;
    SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(silence_.size() * sizeof(float)));
  }
  ++blocks_;
  // Measured after any silence but before this block, so it is the wait of the block's first
  // sample.
  queuedSum_ += queuedSeconds();
  SDL_QueueAudio(device_, block.data(), static_cast<Uint32>(block.size() * sizeof(float)));
}

}  // namespace engine::render
