// The run's sound as a WAV file: the header counts what follows it, and a
// sound longer than the file's sizes can count writes no file at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "app/wav_writer.h"
#include "tests/app/player_run.h"

namespace {

using app_test::readText;
using app_test::workFolder;
using app_test::writeText;

uint32_t read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

int16_t sampleAt(const std::string& bytes, size_t index) {
  const size_t at = 44 + 2 * index;
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

TEST(WavWriter, TheHeaderCountsTheSamplesThatFollowIt) {
  const auto folder = workFolder();
  app::WavWriter sound(8);
  sound.append({0.5f, -1.0f});
  sound.append({2.0f, 0.0f});  // beyond full scale: clipped
  ASSERT_EQ(sound.write((folder / "run.wav").string()), "");
  const std::string file = readText(folder / "run.wav");
  ASSERT_EQ(file.size(), 44u + 8u);
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(read32(file, 4), 36u + 8u);
  EXPECT_EQ(file.substr(36, 4), "data");
  EXPECT_EQ(read32(file, 40), 8u);
  EXPECT_EQ(sampleAt(file, 0), 16384);
  EXPECT_EQ(sampleAt(file, 1), -32767);
  EXPECT_EQ(sampleAt(file, 2), 32767);
  EXPECT_EQ(sampleAt(file, 3), 0);
}

// The sizes are 32-bit: some 12 hours of sound, which a long autopilot run
// passes; its count must not wrap round to a short, damaged file.
TEST(WavWriter, ASoundLongerThanTheFileHoldsWritesNothingAndSaysSo) {
  const auto folder = workFolder();
  writeText(folder / "run.wav", "an earlier run's sound");
  app::WavWriter sound(96000 * 2);  // two seconds
  for (int frame = 0; frame < 121; ++frame) sound.append(std::vector<float>(800, 0.25f));
  EXPECT_EQ(sound.write((folder / "run.wav").string()), "the sound is longer than a WAV file holds (2 s)");
  EXPECT_EQ(readText(folder / "run.wav"), "an earlier run's sound");
}

}  // namespace
