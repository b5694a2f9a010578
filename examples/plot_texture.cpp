// The plots' texture: creation, upload, scrolling and release.
#include "examples/plot_texture.h"

#include <algorithm>

void PlotTexture::create(int size) {
  m_texture = engine::Texture2D::create(size, size);
  m_texture->setName("plot");
  m_texture->filterMode = engine::FilterMode::Point;
  m_pixels = m_texture->pixels();
}

void PlotTexture::upload() {
  if (!m_texture) return;
  // The copy does no bounds check, so m_pixels must keep the length create() gave it: 4096 entries
  // for size 64.
  std::copy(m_pixels.begin(), m_pixels.end(), m_texture->pixels().begin());
  m_texture->apply();
}

void PlotTexture::scrollTo(engine::Material* material, int rowIndex, int size) {
  if (material == nullptr || size <= 0) return;
  // The offset is a fraction of the texture: row 32 of 128 gives 0.25. Without the casts, integer
  // division would give 0 for rows 0 to 127.
  material->setMainTextureOffset({0.0f, static_cast<float>(rowIndex) / static_cast<float>(size)});
}

void PlotTexture::release(engine::Material* material) {
  if (material != nullptr) {
    material->setMainTexture(nullptr);
    material->setMainTextureOffset({0.0f, 0.0f});
  }
  m_texture.reset();
  m_pixels.clear();
}
