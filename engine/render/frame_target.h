// The framebuffer frames are drawn into: colour and depth of the screen mode's
// size, kept after the frame so it can be shown in a window (scaled to fit)
// and read back for screenshots. Needs a current GL context for its lifetime.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl.h"
#include "engine/texture.h"

namespace engine::render {

class FrameTarget {
 public:
  // ONE_AT_A_TIME: each frame is finished before the next is drawn (a
  // headless run's, which are only read back), so none overlaps the game loop.
  FrameTarget(int width, int height, bool oneAtATime);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Binds it for drawing, first resizing it (cleared) when the size changed.
  void bind(int width, int height);
  glm::ivec2 size() const { return size_; }
  bool oneAtATime() const { return oneAtATime_; }
  // The pixels of the last frame drawn, bottom row first.
  Texture2D read() const;
  // Draws the frame into the window's framebuffer of this size, scaled to fit
  // with black bars, and binds the frame again.
  void present(glm::ivec2 windowSize) const;

 private:
  void allocate(glm::ivec2 size);

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  bool oneAtATime_;
};

// The largest rectangle of the frame's aspect centred in an area:
// (x, y, width, height) in the area's pixels.
glm::ivec4 letterbox(glm::ivec2 frame, glm::ivec2 area);

// The part of the frame a safe area of FRACTION (0 … 1 of each side) leaves
// for the picture, centred: (x, y, width, height) in the frame's pixels.
glm::ivec4 safeAreaRect(glm::ivec2 frame, float fraction);

// Where a point of the frame (pixels, from the bottom left) lies on the
// screen the game draws, which the safe area has shrunk into safeAreaRect.
glm::vec2 frameToScreen(glm::vec2 framePoint, glm::ivec2 frame, float fraction);

}  // namespace engine::render
