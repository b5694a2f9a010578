// FreeType rasterisation into a shelf-packed atlas that grows in height and,
// once at its largest, starts over empty.
#include "engine/render/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace engine::render {

namespace {
// Glyphs are rasterised on first request, packed left to right on shelves, and cached by clamped
// pixel size and code point. When a shelf no longer fits, the texture doubles in height; at the
// largest height the cache and texture are both discarded and the generation rises. Callers
// therefore have to recompute texture coordinates after additions and look glyphs up again after a
// generation change.
constexpr int AtlasWidth = 1024;
constexpr int FirstAtlasHeight = 256;
constexpr int LargestAtlasHeight = 4096;
constexpr int Padding = 1;  // keeps linear filtering from bleeding between glyphs
// An opaque white square in the bottom left corner, which the shelves start beside.
constexpr int WhiteSide = 4;

std::shared_ptr<Texture2D> blankAtlas(int height) {
  auto texture = Texture2D::create(AtlasWidth, height);
  texture->setName("font atlas");
  // Transparent white rather than black, so filtering at a glyph's edge fades alpha without
  // darkening the colour.
  std::fill(texture->pixels().begin(), texture->pixels().end(), Color32{255, 255, 255, 0});
  for (int y = 0; y < WhiteSide; ++y) {
    for (int x = 0; x < WhiteSide; ++x) texture->setPixel(x, y, Color32{255, 255, 255, 255});
  }
  return texture;
}
}  // namespace

struct FontAtlas::FreeTypeState {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first, since closing the library also destroys its faces. This also cleans up
  // when the FontAtlas constructor throws, as the member is complete by then.
  ~FreeTypeState() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontAtlas::FontAtlas(const std::string& fontPath) : freeType_(std::make_unique<FreeTypeState>()) {
  if (FT_Init_FreeType(&freeType_->library) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(freeType_->library, fontPath.c_str(), 0, &freeType_->face) != 0) {
    throw std::runtime_error("font cannot be read: " + fontPath);
  }
  startEmpty();
}

FontAtlas::~FontAtlas() = default;

void FontAtlas::selectSize(int pixelSize) {
  // The face holds one active size, shared by glyph() and metrics(). The initial 0 lies below
  // MinPixelSize, so the first request sets it.
  if (pixelSize == selectedSize_) return;
  FT_Set_Pixel_Sizes(freeType_->face, 0, static_cast<FT_UInt>(pixelSize));
  selectedSize_ = pixelSize;
}

FontAtlas::Metrics FontAtlas::metrics(int pixelSize) {
  selectSize(std::clamp(pixelSize, MinPixelSize, MaxPixelSize));
  const FT_Size_Metrics& size = freeType_->face->size->metrics;
  // FreeType gives 26.6 fixed point, 64 units to a pixel. The shift rounds down: a descender of
  // -270 becomes -5.
  return {static_cast<int>(size.ascender >> 6), static_cast<int>(size.descender >> 6),
          static_cast<int>(size.height >> 6)};
}

const FontAtlas::Glyph& FontAtlas::glyph(int pixelSize, char32_t codepoint) {
  pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
  const auto key = std::make_pair(pixelSize, codepoint);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

  selectSize(pixelSize);
  Glyph glyph;
  // A code point the face lacks renders as the face's missing-glyph box.
  if (FT_Load_Char(freeType_->face, codepoint, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = freeType_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    if (glyph.size.x > 0 && glyph.size.y > 0) {
      // This may replace the texture or clear the cache, so the texture reference is taken and the
      // glyph is stored only afterwards.
      glyph.atlasOrigin = allocate(glyph.size);
      Texture2D& texture = *texture_;
      for (int row = 0; row < glyph.size.y; ++row) {
        // Bitmaps run top row first, textures bottom row first.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        // A glyph 10 rows high at origin y 20 puts row 0 at y 29 and row 9 at y 20.
        const int y = glyph.atlasOrigin.y + glyph.size.y - 1 - row;
        for (int column = 0; column < glyph.size.x; ++column) {
          texture.setPixel(glyph.atlasOrigin.x + column, y, Color32{255, 255, 255, source[column]});
        }
      }
      texture.apply();
    }
  }
  // Failed loads and blank glyphs are cached too, with zero size. Later insertions leave the
  // returned reference valid, but a restart ends it.
  return glyphs_.emplace(key, glyph).first->second;
}

glm::ivec2 FontAtlas::allocate(glm::ivec2 size) {
  // Padding is added on the right and top only, which is enough to part neighbours.
  const glm::ivec2 padded = size + Padding;
  if (padded.x > AtlasWidth || padded.y > LargestAtlasHeight) return {0, 0};  // cannot happen below MaxPixelSize
  // With the pen at 1000, a padded width of 30 would reach 1030, past 1024, so a new shelf opens
  // above the tallest glyph of this one.
  if (shelfPen_.x + padded.x > AtlasWidth) {
    shelfPen_ = {0, shelfPen_.y + shelfHeight_};
    shelfHeight_ = 0;
  }
  while (shelfPen_.y + padded.y > texture_->height()) {
    if (texture_->height() >= LargestAtlasHeight) {
      // The pen and height are reset, so the loop tests the fit again and may grow the fresh
      // texture.
      restart();
      continue;
    }
    // Rows stay where they are, so the glyphs packed so far keep their pixels.
    auto grown = blankAtlas(texture_->height() * 2);
    // The width is unchanged, so a straight copy keeps each texel's coordinates and only v has to
    // be rescaled.
    std::copy(texture_->pixels().begin(), texture_->pixels().end(), grown->pixels().begin());
    texture_ = std::move(grown);
  }
  const glm::ivec2 origin = shelfPen_;
  shelfPen_.x += padded.x;
  shelfHeight_ = std::max(shelfHeight_, padded.y);
  return origin;
}

void FontAtlas::restart() {
  glyphs_.clear();
  startEmpty();
  ++generation_;
}

void FontAtlas::startEmpty() {
  texture_ = blankAtlas(FirstAtlasHeight);
  // The first shelf starts at x 5 and is at least 5 high, so the next shelf clears the white
  // square even if its glyphs are shorter.
  shelfPen_ = {WhiteSide + Padding, 0};
  shelfHeight_ = WhiteSide + Padding;
}

glm::vec4 FontAtlas::whiteUvRect() const {
  // Between the square's middle texels, so filtering reads white alone.
  const glm::vec2 middle = glm::vec2(WhiteSide / 2) /
                           glm::vec2(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
  return {middle.x, middle.y, middle.x, middle.y};
}

glm::vec4 FontAtlas::uvRect(const Glyph& glyph) const {
  const glm::vec2 size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  // Dividing by the current height matters: y 128 is v 0.5 in a texture 256 high, but 0.25 once it
  // has grown to 512.
  const glm::vec2 low = glm::vec2(glyph.atlasOrigin) / size;
  const glm::vec2 high = glm::vec2(glyph.atlasOrigin + glyph.size) / size;
  return {low.x, low.y, high.x, high.y};
}

}  // namespace engine::render
