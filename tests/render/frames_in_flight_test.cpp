// The bound on queued frames: after each frame at most the limit stay
// queued, the oldest waited for first, and a limit of none finishes each.
#include <algorithm>

#include "engine/render/frames_in_flight.h"
#include "tests/render/headless_frame.h"

namespace {

using engine::render::FramesInFlight;

class FramesInFlightTest : public render_test::HeadlessFrame {};

TEST_F(FramesInFlightTest, NoMoreThanTheLimitStayQueued) {
  addCamera("Camera", {0.2f, 0.3f, 0.4f, 1.0f});
  for (const int limit : {0, 1, FramesInFlight::WindowLimit}) {
    SCOPED_TRACE(limit);
    FramesInFlight frames(limit);
    for (int frame = 1; frame <= 4; ++frame) {
      engine.step(1.0 / 60);
      frames.frameSubmitted();
      EXPECT_EQ(frames.queued(), std::min(frame, limit));
    }
  }
}

}  // namespace
