// The WAV container: a RIFF header with the sizes, then the samples.
#include "app/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/output_file.h"
#include "engine/audio_mixer.h"

namespace app {

namespace {

void put32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
void put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

}  // namespace

void WavWriter::append(const std::vector<float>& block) {
  for (float sample : block) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    put16(samples_, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
}

std::string WavWriter::write(const std::string& path) const {
  constexpr uint32_t Rate = engine::AudioMixer::SampleRate;
  const auto bytes = static_cast<uint32_t>(samples_.size());
  std::string file;
  file.reserve(44 + samples_.size());
  file += "RIFF";
  put32(file, 36 + bytes);
  file += "WAVEfmt ";
  put32(file, 16);
  put16(file, 1);  // PCM
  put16(file, 1);  // mono
  put32(file, Rate);
  put32(file, Rate * 2);
  put16(file, 2);
  put16(file, 16);
  file += "data";
  put32(file, bytes);
  file += samples_;
  return replaceFile(path, file);
}

}  // namespace app
