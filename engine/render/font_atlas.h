// Glyphs of one font face rasterised by FreeType at any pixel size and packed
// into one texture (white, coverage in alpha). No GL here: the renderer
// uploads the texture like any other, again whenever glyphs were added.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/texture.h"

namespace engine::render {

class FontAtlas {
 public:
  struct Glyph {
    glm::ivec2 size{0};     // pixels of the bitmap
    glm::ivec2 bearing{0};  // from the pen on the baseline to the bitmap's top left
    int advance = 0;        // pixels to the next pen position
    glm::ivec2 atlasOrigin{0};  // bottom left of the bitmap in the texture
  };
  struct Metrics {
    int ascender = 0;  // above the baseline
    int descender = 0;  // below it (negative)
    int lineHeight = 0;
  };

  static constexpr int MinPixelSize = 1;
  static constexpr int MaxPixelSize = 256;

  // Throws std::runtime_error when the font cannot be read.
  explicit FontAtlas(const std::string& fontPath);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Pixel sizes outside MinPixelSize … MaxPixelSize are clamped.
  const Glyph& glyph(int pixelSize, char32_t codepoint);
  Metrics metrics(int pixelSize);
  // The glyph's rectangle in texture coordinates (u0, v0, u1, v1), valid until
  // the next glyph is added.
  glm::vec4 uvRect(const Glyph& glyph) const;
  // A point of opaque white in the texture, so plain quads can share a draw
  // with text; valid as long as uvRect's.
  glm::vec4 whiteUvRect() const;
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // Bumped whenever the atlas ran full and was started again: glyphs looked up
  // before then are gone from the texture.
  int generation() const { return generation_; }

 private:
  void selectSize(int pixelSize);
  glm::ivec2 allocate(glm::ivec2 size);
  void restart();
  void startEmpty();

  struct FreeTypeState;
  std::unique_ptr<FreeTypeState> freeType_;
  int selectedSize_ = 0;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
  std::shared_ptr<Texture2D> texture_;
  glm::ivec2 shelfPen_{0};  // next free spot on the current shelf
  int shelfHeight_ = 0;
  int generation_ = 0;
};

}  // namespace engine::render
