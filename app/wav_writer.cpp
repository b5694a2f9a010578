// The WAV container: a RIFF header with the sizes, then the samples.
#include "app/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/output_file.h"
#include "engine/audio_mixer.h"

namespace app {

namespace {

// 12 bytes of RIFF and WAVE, 24 of the format chunk and 8 of the data chunk's head. It has to
// match what header() builds, because write() puts that text over exactly this many bytes.
constexpr size_t HeaderBytes = 44;
constexpr uint32_t Rate = engine::AudioMixer::SampleRate;

void put32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
void put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

std::string header(uint32_t sampleBytes) {
  std::string out;
  out += "RIFF";
  // Counts all that follows this field, so the 44 header bytes less the first 8. MaxSampleBytes
  // leaves room for these 36, so the sum cannot overflow.
  put32(out, 36 + sampleBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, Rate);
  put32(out, Rate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, sampleBytes);
  return out;
}

}  // namespace

WavWriter::WavWriter(size_t maxSampleBytes) : maxSampleBytes_(std::min(maxSampleBytes, MaxSampleBytes)) {
  file_.resize(HeaderBytes);
}

void WavWriter::append(const std::vector<float>& block) {
  // A block that does not fit is dropped whole, and tooLong_ then makes write() refuse the file.
  if (file_.size() - HeaderBytes + 2 * block.size() > maxSampleBytes_) {
    tooLong_ = true;
    return;
  }
  for (float sample : block) {
    // Without the clamp, a sample above 1 would pass 32767 and wrap round to a negative one.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    put16(file_, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
}

std::string WavWriter::write(const std::string& path) {
  if (tooLong_) {
    return "the sound is longer than a WAV file holds (" + std::to_string(maxSampleBytes_ / 2 / Rate) + " s)";
  }
  file_.replace(0, HeaderBytes, header(static_cast<uint32_t>(file_.size() - HeaderBytes)));
  return replaceFile(path, file_);
}

}  // namespace app
