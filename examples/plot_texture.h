// The square chart texture the input plots share: the texture shown through a
// material's main texture, the pixels written between uploads, and the
// clean-up when a plot is disabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/texture.h"

class PlotTexture {
 public:
  // A new size × size texture with point filtering; the pixels start as its own.
  void create(int size);
  bool exists() const { return static_cast<bool>(m_texture); }
  const std::shared_ptr<engine::Texture2D>& texture() const { return m_texture; }
  std::vector<engine::Color32>& pixels() { return m_pixels; }
  const std::vector<engine::Color32>& pixels() const { return m_pixels; }

  // Copies the pixels into the texture and applies it.
  void upload();
  // Shows the rows from `rowIndex` on at the bottom, so the chart scrolls.
  static void scrollTo(engine::Material* material, int rowIndex, int size);
  // Takes the texture off the material (offset back to 0) and drops it.
  void release(engine::Material* material);

 private:
  std::shared_ptr<engine::Texture2D> m_texture;
  std::vector<engine::Color32> m_pixels;
};
