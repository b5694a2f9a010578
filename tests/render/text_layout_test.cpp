// Text on the screen without GL: decoding, where each label's glyphs land for
// every alignment and size, and the glyph atlas as it grows and starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/font_atlas.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/text_layout.h"

namespace {

using engine::TextAlignment;
using engine::render::FontAtlas;
using engine::render::GlyphQuad;
using engine::render::layoutText;

struct Extent {
  glm::vec2 min{1e9f}, max{-1e9f};
};

Extent extentOf(const std::vector<GlyphQuad>& quads) {
  Extent extent;
  for (const GlyphQuad& quad : quads) {
    extent.min = glm::min(extent.min, quad.min);
    extent.max = glm::max(extent.max, quad.max);
  }
  return extent;
}

// Texels of the glyph's rectangle in the atlas with any coverage.
int coveredTexels(const FontAtlas& atlas, const GlyphQuad& quad) {
  const engine::Texture2D& texture = *atlas.texture();
  const int x0 = static_cast<int>(quad.uvRect.x * texture.width()), x1 = static_cast<int>(quad.uvRect.z * texture.width());
  const int y0 = static_cast<int>(quad.uvRect.y * texture.height()), y1 = static_cast<int>(quad.uvRect.w * texture.height());
  int covered = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) covered += texture.pixel(x, y).a > 0 ? 1 : 0;
  }
  return covered;
}

TEST(TextDecoding, Utf8WithMalformedBytesReplaced) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"\uFFFD"},               // cut short
      {"\xC3" "A", U"\uFFFDA"},          // continuation missing: A is kept
      {"\xC0\xAF", U"\uFFFD"},           // overlong
      {"\xED\xA0\x80", U"\uFFFD"},       // surrogate
      {"\xFF" "z", U"\uFFFDz"},          // no lead byte
      {"\xF4\x90\x80\x80", U"\uFFFD"},   // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(engine::render::decodeUtf8(c.text), c.expected) << c.text;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  FontAtlas atlas{engine::render::DefaultFontPath};
  const glm::vec2 rectMin{100, 100}, rectMax{300, 140};
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInItsRectangle) {
  const Extent left = extentOf(layoutText(atlas, "HELLO", 24, TextAlignment::Left, rectMin, rectMax));
  const Extent centre = extentOf(layoutText(atlas, "HELLO", 24, TextAlignment::Center, rectMin, rectMax));
  const Extent right = extentOf(layoutText(atlas, "HELLO", 24, TextAlignment::Right, rectMin, rectMax));

  EXPECT_GE(left.min.x, rectMin.x);
  EXPECT_LE(left.min.x, rectMin.x + 4);
  EXPECT_LE(right.max.x, rectMax.x);
  EXPECT_GE(right.max.x, rectMax.x - 4);
  EXPECT_NEAR(0.5f * (centre.min.x + centre.max.x), 200.0f, 3.0f);
  // The same line, only moved sideways.
  EXPECT_FLOAT_EQ(centre.max.x - centre.min.x, left.max.x - left.min.x);
  EXPECT_FLOAT_EQ(centre.min.y, left.min.y);
  EXPECT_FLOAT_EQ(right.max.y, left.max.y);

  // One line of capitals sits inside the rectangle's height, about centred.
  EXPECT_GE(left.min.y, rectMin.y);
  EXPECT_LE(left.max.y, rectMax.y);
  EXPECT_NEAR(0.5f * (left.min.y + left.max.y), 120.0f, 6.0f);
}

TEST_F(TextLayoutTest, LinesStackDownwardAndSizesScale) {
  const auto one = layoutText(atlas, "H", 24, TextAlignment::Left, rectMin, rectMax);
  const auto two = layoutText(atlas, "H\nH", 24, TextAlignment::Left, rectMin, rectMax);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 2u);
  const float lineHeight = static_cast<float>(atlas.metrics(24).lineHeight);
  EXPECT_GT(lineHeight, 24.0f);
  EXPECT_FLOAT_EQ(two[0].min.y - two[1].min.y, lineHeight);
  EXPECT_FLOAT_EQ(two[0].min.x, two[1].min.x);
  // The block of two lines is centred as one: each line half a line from the middle.
  EXPECT_NEAR(two[0].min.y - one[0].min.y, lineHeight / 2, 1.0f);

  const auto large = layoutText(atlas, "H", 48, TextAlignment::Left, rectMin, rectMax);
  const float height24 = one[0].max.y - one[0].min.y, height48 = large[0].max.y - large[0].min.y;
  EXPECT_NEAR(height48, 2 * height24, 2.0f);

  // Spaces advance without a quad; a code point the font lacks still shows (as a box).
  EXPECT_EQ(layoutText(atlas, "H H", 24, TextAlignment::Left, rectMin, rectMax).size(), 2u);
  EXPECT_EQ(layoutText(atlas, "\xEE\x80\x80", 24, TextAlignment::Left, rectMin, rectMax).size(), 1u);
  EXPECT_TRUE(layoutText(atlas, "", 24, TextAlignment::Left, rectMin, rectMax).empty());
}

TEST_F(TextLayoutTest, GlyphsKeepTheirPixelsWhileTheAtlasGrows) {
  const GlyphQuad first = layoutText(atlas, "Q", 24, TextAlignment::Left, rectMin, rectMax).at(0);
  const int covered = coveredTexels(atlas, first);
  EXPECT_GT(covered, 20);
  const int heightBefore = atlas.texture()->height();

  // Large glyphs fill the first atlas and make it grow.
  std::string alphabet;
  for (char c = 'A'; c <= 'Z'; ++c) alphabet += {c, static_cast<char>(c - 'A' + 'a')};
  layoutText(atlas, alphabet, 150, TextAlignment::Left, rectMin, rectMax);
  EXPECT_GT(atlas.texture()->height(), heightBefore);
  EXPECT_EQ(atlas.generation(), 0);

  // The glyph laid out again has new texture coordinates, showing the same texels.
  const GlyphQuad again = layoutText(atlas, "Q", 24, TextAlignment::Left, rectMin, rectMax).at(0);
  EXPECT_NE(again.uvRect, first.uvRect);
  EXPECT_EQ(coveredTexels(atlas, again), covered);
}

TEST_F(TextLayoutTest, AFullAtlasStartsOverAndTheLabelIsComplete) {
  std::string text;
  for (char c = '!'; c <= '~'; ++c) text += c;
  for (char32_t c = U'\u00C0'; c <= U'\u00FF'; ++c) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  // Every printable ASCII and Latin-1 letter at the largest size overfills the largest atlas.
  layoutText(atlas, text, FontAtlas::MaxPixelSize, TextAlignment::Left, rectMin, rectMax);
  EXPECT_GE(atlas.generation(), 1);

  const auto quads = layoutText(atlas, "OK", 24, TextAlignment::Left, rectMin, rectMax);
  ASSERT_EQ(quads.size(), 2u);
  for (const GlyphQuad& quad : quads) EXPECT_GT(coveredTexels(atlas, quad), 20);
}

TEST(FontAtlasStart, AMissingFontThrows) {
  EXPECT_THROW(FontAtlas("/nonexistent/font.ttf"), std::runtime_error);
}

}  // namespace
