// Texture upload: engine pixels are bottom row first, as GL expects them.
#include "engine/render/gpu_texture.h"

namespace engine::render {

GpuTexture::GpuTexture(const Texture2D& texture) {
  glGenTextures(1, &name_);
  upload(texture);
}

GpuTexture::~GpuTexture() { glDeleteTextures(1, &name_); }

bool GpuTexture::stale(const Texture2D& texture) const {
  return texture.version() != version_ || texture.width() != width_ || texture.height() != height_;
}

void GpuTexture::upload(const Texture2D& texture) {
  version_ = texture.version();
  width_ = texture.width();
  height_ = texture.height();
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (width_ == 0 || height_ == 0) {
    // An empty texture samples as opaque white rather than as an incomplete texture.
    const Color32 white{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    // GL has its copy; a picture loaded from a file can decode again if it is read.
    texture.releaseDecodedPixels();
  }
  const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GpuTexture::bind(bool repeat) const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, name_);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine::render
