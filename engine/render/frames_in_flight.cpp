// Fences after each frame, waited on oldest first.
#include "engine/render/frames_in_flight.h"

#include <cstddef>
#include <cstdint>

namespace engine::render {

FramesInFlight::~FramesInFlight() {
  for (GLsync fence : fences_) glDeleteSync(fence);
}

void FramesInFlight::frameSubmitted() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
  while (fences_.size() > static_cast<std::size_t>(limit_)) {
    // No time-out: a frame the driver never finishes would stall the run anyway.
    glClientWaitSync(fences_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, UINT64_MAX);
    glDeleteSync(fences_.front());
    fences_.pop_front();
  }
}

}  // namespace engine::render
