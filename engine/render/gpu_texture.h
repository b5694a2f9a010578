// A texture's pixels on the GPU, uploaded again whenever the texture's
// version or size changes.
#pragma once

#include <cstdint>

#include "engine/render/gl.h"
#include "engine/texture.h"

namespace engine::render {

class GpuTexture {
 public:
  explicit GpuTexture(const Texture2D& texture);
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  bool stale(const Texture2D& texture) const;
  void upload(const Texture2D& texture);
  // Binds to texture unit 0; repeat wraps for scrolling materials, clamp for
  // screen images and glyphs.
  void bind(bool repeat) const;

 private:
  GLuint name_ = 0;
  uint64_t version_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::render
