// Rendered runs of kivo-player: a headless run draws only the frames it
// reads, with the same picture as drawing them all, and no rendered run
// holds much more memory than a run of one frame.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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

// A run's arguments, and the script it plays when it has one.
struct Invocation {
  std::string arguments;
  std::string script{};
};

// One scene's rendered run against a run of one drawn frame of it, each a
// test of its own: together they take longer than a test should.
struct LongerRun {
  const char* name;
  // The run whose peak is the bound's base: it draws one frame.
  Invocation oneFrame;
  // Every frame drawn is the most a rendered run asks of the driver; many
  // frames with the last drawn, the most the console's services grow into.
  Invocation longer;
  // Each run takes a copy of the tests' seeded catalogue and a data
  // directory of its own (seeding takes seconds in this build).
  bool ownCatalogue = false;
};

std::string nameOf(const ::testing::TestParamInfo<LongerRun>& info) { return info.param.name; }
void PrintTo(const LongerRun& run, std::ostream* out) { *out << run.name; }

class RenderedRunMemory : public ::testing::TestWithParam<LongerRun> {};

// The console's JVM starts the console's services once the plugin is up and
// warms up for a while after; the runs with them wait for the plugin and
// then run on for a count of frames. The bound on --frames only ends a run
// whose await never comes.
const std::string AwaitPlugin = "0s await-log \"KIVO Plugin Initialized.\"\n";

const LongerRun LongerRuns[] = {
    {"GameWithoutConsoleEveryFrameDrawn", {"--no-console --scene 2 --frames 1"},
     {"--no-console --scene 2 --frames 60 --draw-every-frame"}},
    {"TitleWithoutConsoleEveryFrameDrawn", {"--no-console --scene 1 --frames 1"},
     {"--no-console --scene 1 --frames 60 --draw-every-frame"}},
    {"GameWithServicesEveryFrameDrawn", {"--scene 2 --frames 1"},
     {"--scene 2 --frames 100000 --draw-every-frame", AwaitPlugin + "60f quit\n"}},
    // The scene that holds least in one frame, with the plugin's services up.
    {"ShowProductsWithServicesEveryFrameDrawn", {"--scene 9 --frames 1"},
     {"--scene 9 --frames 100000 --draw-every-frame", AwaitPlugin + "60f quit\n"}},
    // Frames not drawn are quick: many, for the services' warm-up also where frames are fast.
    {"GameWithServicesLastFrameDrawn", {"--scene 2 --frames 1"}, {"--scene 2 --frames 100000", AwaitPlugin + "3000f quit\n"}},
    // A run of one frame ends before the browser lists anything; the longer
    // run lists the first results (rows with their pictures) and stays a while.
    {"CommunityContentListedEveryFrameDrawn", {"--scene 3 --frames 1"},
     {"--scene 3 --frames 100000 --draw-every-frame",
      "0s await-log \"Status: ContentPublishedSearchOnResults\"\n30f quit\n"},
     true},
    // SceneInit loads SceneSplash in its first frame, which is drawn before
    // the splash's quad exists: its runs show the splash, held against the
    // splash's own first frame.
    {"SceneInitWithServicesLastFrameDrawn", {"--scene 5 --frames 1"},
     {"--scene 4 --frames 100000", AwaitPlugin + "3000f quit\n"}},
    // The scene that loads the title after two seconds, with the services warming up.
    {"PreloadWithServicesLastFrameDrawn", {"--scene 0 --frames 1"}, {"--scene 0 --frames 100000", AwaitPlugin + "3000f quit\n"}},
};

INSTANTIATE_TEST_SUITE_P(Scenes, RenderedRunMemory, ::testing::ValuesIn(LongerRuns), nameOf);

TEST_P(RenderedRunMemory, PeakStaysWithinATenthOfOneDrawnFrame) {
  const LongerRun& param = GetParam();
  const auto folder = workFolder();
  const auto output = folder / "output.txt";
  // The peak of RUN, whose files are named after LABEL.
  const auto peak = [&](const Invocation& run, const std::string& label) {
    std::string arguments = "--headless --screenshot " + (folder / "frame.png").string() + " " + run.arguments;
    if (!run.script.empty()) {
      writeText(folder / (label + ".txt"), run.script);
      arguments += " --script " + (folder / (label + ".txt")).string();
    }
    if (param.ownCatalogue) {
      const auto catalogue = folder / (label + ".db");
      std::filesystem::copy_file(KIVO_SEEDED_CATALOGUE, catalogue);
      arguments += " --data-dir " + (folder / label).string() + " --community-db " + catalogue.string();
    }
    const long kib = peakOfRun(arguments, output);
    EXPECT_GT(kib, 0) << arguments << "\n" << readText(output);
    return kib;
  };
  const long oneFrame = peak(param.oneFrame, "one-frame");
  const long longer = peak(param.longer, "longer");
  ASSERT_GT(oneFrame, 0);
  ASSERT_GT(longer, 0);
  EXPECT_LE(longer, oneFrame + oneFrame / 10) << param.longer.arguments << "\none frame: " << oneFrame << " KiB";
}

}  // namespace
