// An offscreen framebuffer object: the window's own buffer is undefined after
// a swap and differs between drivers, this one holds the frame as drawn.
#include "engine/render/frame_target.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace engine::render {

// Owns a colour and a depth renderbuffer attached to one framebuffer. The constructor's bind
// allocates them, because size_ starts at zero and bind asks for at least one pixel each way.
// Drawing starts with bind, and both read and present then take their pixels from that
// framebuffer. The free functions are plain rectangle arithmetic: present blits into letterbox's
// box, and frameToScreen undoes the shrinking that safeAreaRect describes.
FrameTarget::FrameTarget(int width, int height, bool oneAtATime) : oneAtATime_(oneAtATime) {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  bind(width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

FrameTarget::~FrameTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &colour_);
}

void FrameTarget::allocate(glm::ivec2 size) {
  size_ = size;
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the frame buffer cannot be set up");
  }
}

void FrameTarget::bind(int width, int height) {
  // A screen mode of no pixels still gets a frame (of one pixel).
  const glm::ivec2 size{std::max(width, 1), std::max(height, 1)};
  if (size != size_) allocate(size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

Texture2D FrameTarget::read() const {
  Texture2D frame(size_.x, size_.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels().data());
  frame.apply();
  return frame;
}

void FrameTarget::present(glm::ivec2 windowSize) const {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor test also limits clears and blits, so a box left enabled would keep parts of the
  // window from being painted.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, windowSize.x, windowSize.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const glm::ivec4 box = letterbox(size_, windowSize);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, size_.x, size_.y, box.x, box.y, box.x + box.z, box.y + box.w, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

glm::ivec4 letterbox(glm::ivec2 frame, glm::ivec2 area) {
  // An empty frame has no aspect and would divide by zero below, so the whole area is returned,
  // negative sides raised to zero.
  if (frame.x <= 0 || frame.y <= 0 || area.x <= 0 || area.y <= 0) return {0, 0, std::max(area.x, 0), std::max(area.y, 0)};
  // Compare aspects in integers: frame.x / frame.y against area.x / area.y.
  const int64_t wide = int64_t{area.x} * frame.y, tall = int64_t{area.y} * frame.x;
  glm::ivec2 fitted = area;
  // A 640x480 frame in a 1920x1080 area gives wide 921600 and tall 691200, so the height stays and
  // the width becomes 691200 / 480 = 1440, leaving bars of 240 on both sides.
  if (wide > tall) {
    fitted.x = static_cast<int>(tall / frame.y);
  } else {
    fitted.y = static_cast<int>(wide / frame.x);
  }
  return {(area.x - fitted.x) / 2, (area.y - fitted.y) / 2, fitted.x, fitted.y};
}

glm::ivec4 safeAreaRect(glm::ivec2 frame, float fraction) {
  const float kept = std::clamp(fraction, 0.0f, 1.0f);
  const glm::ivec2 size{static_cast<int>(std::lround(frame.x * kept)), static_cast<int>(std::lround(frame.y * kept))};
  // 1920x1080 at 0.9 keeps 1728x972, with its corner at (96, 54).
  return {(frame.x - size.x) / 2, (frame.y - size.y) / 2, size.x, size.y};
}

glm::vec2 frameToScreen(glm::vec2 framePoint, glm::ivec2 frame, float fraction) {
  const glm::ivec4 inside = safeAreaRect(frame, fraction);
  // A fraction of zero leaves no rectangle to divide by.
  if (inside.z <= 0 || inside.w <= 0) return glm::vec2(0.0f);
  // At 0.9 of 1920x1080, (96, 54) maps to (0, 0) and (1824, 1026) to (1920, 1080); points in the
  // margin land outside the screen, unclamped.
  return (framePoint - glm::vec2(inside.x, inside.y)) * glm::vec2(frame) / glm::vec2(inside.z, inside.w);
}

}  // namespace engine::render
