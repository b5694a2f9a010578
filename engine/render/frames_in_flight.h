// The bound on frames the GL driver may queue: a software rasterizer falls
// behind a fast game loop, and every queued frame holds its commands and
// buffers. Needs a current GL context for its lifetime.
#pragma once

#include <deque>

#include "engine/render/gl.h"

namespace engine::render {

class FramesInFlight {
 public:
  // A window's drawing overlaps the game loop by this many frames.
  static constexpr int WindowLimit = 2;

  explicit FramesInFlight(int limit) : limit_(limit) {}
  ~FramesInFlight();
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;

  // Marks the end of a frame's commands; when more frames than the limit are
  // queued, waits until the oldest is done.
  void frameSubmitted();
  int queued() const { return static_cast<int>(fences_.size()); }

 private:
  int limit_;
  std::deque<GLsync> fences_;
};

}  // namespace engine::render
