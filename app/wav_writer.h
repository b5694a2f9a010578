// The sound of a run as it is mixed, frame by frame, kept as a WAV file
// (16-bit mono PCM at the mixer's rate) and written at the end of the run like
// the other outputs: what `--audio-out` asks for.
#pragma once

#include <string>
#include <vector>

namespace app {

class WavWriter {
 public:
  void append(const std::vector<float>& block);
  // Writes the file whole; empty on success, else the reason.
  std::string write(const std::string& path) const;

 private:
  std::string samples_;  // little-endian 16-bit
};

}  // namespace app
