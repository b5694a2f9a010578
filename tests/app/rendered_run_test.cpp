// Rendered runs of kivo-player: a headless run draws only the frames it
// reads, with the same picture as drawing them all, and no rendered run
// holds much more memory than a run of one frame.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>

#include "tests/app/player_run.h"

extern char** environ;

namespace {

using app_test::playerCommand;
using app_test::readText;
using app_test::runPlayer;
using app_test::workFolder;
using app_test::writeText;

// Without a quarantine of freed memory the sanitizers' allocator holds what
// the program holds, so the figure is the program's own.
const std::string NoQuarantine = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0\"";

// The peak resident size in KiB of one run (the largest of the shell, the
// player and whatever they waited for), or -1 when it did not end with 0.
long peakOfRun(const std::string& arguments, const std::filesystem::path& output) {
  const std::string command = NoQuarantine + " " + playerCommand(arguments) + " >" + output.string() + " 2>&1";
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

TEST(RenderedRun, DrawingOnlyTheLastFrameGivesTheSamePicture) {
  const auto folder = workFolder();
  writeText(folder / "quit.txt", "30f quit\n");
  struct Case {
    const char* what;
    std::string run;
  };
  const Case cases[] = {
      {"a frame limit: the last frame is drawn as it is stepped", "--scene 2 --frames 90"},
      // Its text is laid out in frames that were not drawn.
      {"a quit before the limit: the closing picture has the GUI too",
       "--no-console --scene 3 --frames 100 --script " + (folder / "quit.txt").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string common = "--headless " + c.run + " --screenshot ";
    const auto last = runPlayer(common + (folder / "last.png").string());
    ASSERT_EQ(last.exitCode, 0) << last.output;
    const auto every = runPlayer(common + (folder / "every.png").string() + " --draw-every-frame");
    ASSERT_EQ(every.exitCode, 0) << every.output;
    const std::string picture = readText(folder / "last.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, readText(folder / "every.png"));
  }
}

TEST(RenderedRun, PeakMemoryOfLongRunsStaysWithinATenthOfOneFrame) {
  const auto folder = workFolder();
  const auto script = [&](const std::string& name, const std::string& text) {
    writeText(folder / name, text);
    return " --script " + (folder / name).string();
  };
  // The console's JVM starts the console's services once the plugin is up
  // and warms up for a while after; its runs wait for the plugin and then
  // run on for a count of frames. Frames not drawn are quick, so the
  // baseline runs many, enough for the services' warm-up also where frames
  // are fast. The bound on --frames only ends a run whose await never comes.
  const std::string plugin = "0s await-log \"KIVO Plugin Initialized.\"\n";
  const std::string afterPlugin = script("after-plugin.txt", plugin + "3000f quit\n") + " --frames 100000";
  const std::string drawnAfterPlugin =
      script("drawn-after-plugin.txt", plugin + "150f quit\n") + " --frames 100000 --draw-every-frame";
  // The community content browser lists its first results and stays a
  // while; each run has a data directory and a copy of one seeded catalogue
  // of its own (seeding it takes seconds in this build).
  const std::string results = "0s await-log \"Status: ContentPublishedSearchOnResults\"\n30f quit\n";
  const std::string listed = "--scene 3 --frames 100000" + script("results.txt", results);
  const auto ownConsole = [&](const std::string& name) {
    const auto catalogue = folder / (name + ".db");
    std::filesystem::copy_file(KIVO_SEEDED_CATALOGUE, catalogue);
    return " --data-dir " + (folder / name).string() + " --community-db " + catalogue.string();
  };
  struct Case {
    const char* what;
    // Runs of one drawn frame, as long as the others: the largest is the baseline.
    std::vector<std::string> oneFrame;
    // Every frame drawn is the most a rendered run asks of the driver.
    std::vector<std::string> longer;
  };
  const Case cases[] = {
      {"without the console: what drawing holds",
       {"--no-console --scene 2 --frames 600", "--no-console --scene 1 --frames 600"},
       {"--no-console --scene 2 --frames 150 --draw-every-frame", "--no-console --scene 1 --frames 150 --draw-every-frame"}},
      {"with the console and its services", {"--scene 2" + afterPlugin}, {"--scene 2" + drawnAfterPlugin}},
      {"the community content browser drawn frame by frame",
       {listed + ownConsole("last")},
       {listed + ownConsole("every") + " --draw-every-frame"}},
  };
  const std::string common = "--headless --screenshot " + (folder / "frame.png").string() + " ";
  const auto output = folder / "output.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long oneFrame = 0;
    for (const auto& run : c.oneFrame) {
      const long peak = peakOfRun(common + run, output);
      ASSERT_GT(peak, 0) << run << "\n" << readText(output);
      oneFrame = std::max(oneFrame, peak);
    }
    for (const auto& run : c.longer) {
      const long peak = peakOfRun(common + run, output);
      ASSERT_GT(peak, 0) << run << "\n" << readText(output);
      EXPECT_LE(peak, oneFrame + oneFrame / 10) << run << "\none frame: " << oneFrame << " KiB";
    }
  }
}

}  // namespace
