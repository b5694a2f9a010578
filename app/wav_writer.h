// The sound of a run as it is mixed, frame by frame, kept as a WAV file
// (16-bit mono PCM at the mixer's rate) and written at the end of the run like
// the other outputs: what `--audio-out` asks for.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

class WavWriter {
 public:
  // The most sample bytes the file's 32-bit sizes can count (whole samples):
  // some 12 hours at the mixer's rate.
  static constexpr size_t MaxSampleBytes = (size_t{0xffffffff} - 36) & ~size_t{1};

  explicit WavWriter(size_t maxSampleBytes = MaxSampleBytes);
  // Samples past the most the file holds are not kept.
  void append(const std::vector<float>& block);
  // Writes the file whole; empty on success, else the reason. A sound longer
  // than the file holds writes nothing.
  std::string write(const std::string& path);

 private:
  size_t maxSampleBytes_;
  std::string file_;  // room for the header, then little-endian 16-bit samples
  bool tooLong_ = false;
};

}  // namespace app
