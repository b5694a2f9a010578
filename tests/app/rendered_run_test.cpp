// Rendered runs of kivo-player: a headless run draws only the frames it
// reads, with the same picture as drawing them all, and no rendered run
// holds much more memory than a run of one frame.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "tests/app/player_run.h"

namespace {

using app_test::readText;
using app_test::runPlayer;
using app_test::workFolder;

// Without a quarantine of freed memory the sanitizers' allocator holds what
// the program holds, so the figure is the program's own.
const std::string NoQuarantine = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0\"";

// The largest peak resident size of any run of this test so far, in KiB.
long peakOfRunsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

TEST(RenderedRun, DrawingOnlyTheLastFrameGivesTheSamePicture) {
  const auto folder = workFolder();
  const std::string common = "--headless --scene 2 --frames 90 --screenshot ";
  const auto last = runPlayer(common + (folder / "last.png").string());
  ASSERT_EQ(last.exitCode, 0) << last.output;
  const auto every = runPlayer(common + (folder / "every.png").string() + " --draw-every-frame");
  ASSERT_EQ(every.exitCode, 0) << every.output;
  const std::string picture = readText(folder / "last.png");
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture, readText(folder / "every.png"));
}

TEST(RenderedRun, PeakMemoryOfLongRunsStaysWithinATenthOfOneFrame) {
  const auto folder = workFolder();
  // Without the console: its JVM grows for a second or two as it warms up
  // (heap, compiled code) however little is drawn, so with it a longer run
  // would show its age, not what drawing holds.
  const auto screenshot = " --no-console --screenshot " + (folder / "frame.png").string();
  // One drawn frame, in runs as long as the others.
  for (const char* scene : {"2", "1"}) {
    const auto one = runPlayer(std::string("--headless --scene ") + scene + " --frames 600" + screenshot, NoQuarantine);
    ASSERT_EQ(one.exitCode, 0) << one.output;
  }
  const long oneFrame = peakOfRunsSoFar();
  ASSERT_GT(oneFrame, 0);
  // Every frame drawn is the most a rendered run asks of the driver.
  for (const char* run : {"--scene 2 --frames 150 --draw-every-frame", "--scene 1 --frames 150 --draw-every-frame"}) {
    SCOPED_TRACE(run);
    const auto longer = runPlayer(std::string("--headless ") + run + screenshot, NoQuarantine);
    ASSERT_EQ(longer.exitCode, 0) << longer.output;
    EXPECT_LE(peakOfRunsSoFar(), oneFrame + oneFrame / 10) << "one frame: " << oneFrame << " KiB";
  }
}

}  // namespace
