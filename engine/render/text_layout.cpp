// Text layout on whole pixels, so glyphs map one to one onto texels.
#include "engine/render/text_layout.h"

#include <cmath>
#include <string>

namespace engine::render {

// Turns UTF-8 text into positioned glyph quads. layoutText decodes the bytes, splits them into
// lines, has the atlas rasterise every glyph, and only then measures and places each line. The
// atlas is shared state that changes while glyphs are fetched, so fetching and placing are
// separate passes. Empty text yields one empty line and no quads.
std::u32string decodeUtf8(std::string_view text) {
  constexpr char32_t Replacement = 0xFFFD;
  std::u32string out;
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int continuation = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
      codepoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      codepoint = lead & 0x1F;
      continuation = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      codepoint = lead & 0x0F;
      continuation = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      codepoint = lead & 0x07;
      continuation = 3;
    } else {
      out.push_back(Replacement);
      ++at;
      continue;
    }
    size_t next = at + 1;
    bool valid = true;
    for (int i = 0; i < continuation; ++i, ++next) {
      if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
      // sign.
      codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are as malformed as a cut sequence.
    static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (!valid || codepoint < Smallest[continuation] || (codepoint >= 0xD800 && codepoint <= 0xDFFF) ||
        codepoint > 0x10FFFF) {
      out.push_back(Replacement);
      // After a cut sequence, next rests on the byte that broke it, which is then decoded afresh:
      // E2 41 gives U+FFFD and 'A'. A complete but forbidden sequence such as C0 80 is skipped
      // whole for one U+FFFD.
      at = next;
      continue;
    }
    out.push_back(codepoint);
    at = next;
  }
  return out;
}

std::vector<GlyphQuad> layoutText(FontAtlas& atlas, std::string_view text, int pixelSize, TextAlignment alignment,
                                  glm::vec2 rectMin, glm::vec2 rectMax) {
  std::vector<std::u32string> lines(1);
  for (const char32_t codepoint : decodeUtf8(text)) {
    if (codepoint == U'\n') {
      lines.emplace_back();
    } else if (codepoint != U'\r') {
      lines.back().push_back(codepoint);
    }
  }

  // Rasterising may start the atlas over; then rasterise again so every glyph
  // is in it. Texture coordinates are taken only once all glyphs are in, as
  // adding one may grow the atlas.
  std::vector<std::vector<FontAtlas::Glyph>> glyphs;
  // The second pass runs only if the generation changed during the first, and there is no third.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int generation = atlas.generation();
    glyphs.assign(lines.size(), {});
    for (size_t line = 0; line < lines.size(); ++line) {
      for (const char32_t codepoint : lines[line]) glyphs[line].push_back(atlas.glyph(pixelSize, codepoint));
    }
    if (atlas.generation() == generation) break;
  }

  const FontAtlas::Metrics metrics = atlas.metrics(pixelSize);
  const float lineHeight = static_cast<float>(metrics.lineHeight);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The first baseline lies one ascender below the block's top. For a rectangle from y 0 to 100
  // and one line of height 20 with ascender 15, that is round(50 + 10) - 15 = 45.
  float baseline = std::round(0.5f * (rectMin.y + rectMax.y) + 0.5f * blockHeight) - static_cast<float>(metrics.ascender);
  std::vector<GlyphQuad> quads;
  for (const std::vector<FontAtlas::Glyph>& line : glyphs) {
    int width = 0;
    for (const FontAtlas::Glyph& glyph : line) width += glyph.advance;
    float penX = rectMin.x;
    if (alignment == TextAlignment::Center) penX = 0.5f * (rectMin.x + rectMax.x - static_cast<float>(width));
    if (alignment == TextAlignment::Right) penX = rectMax.x - static_cast<float>(width);
    penX = std::round(penX);
    for (const FontAtlas::Glyph& glyph : line) {
      // Glyphs without pixels, such as a space, make no quad but still move the pen.
      if (glyph.size.x > 0 && glyph.size.y > 0) {
        const float left = penX + static_cast<float>(glyph.bearing.x);
        const float top = baseline + static_cast<float>(glyph.bearing.y);
        quads.push_back({{left, top - static_cast<float>(glyph.size.y)},
                         {left + static_cast<float>(glyph.size.x), top},
                         atlas.uvRect(glyph)});
      }
      penX += static_cast<float>(glyph.advance);
    }
    baseline -= lineHeight;
  }
  return quads;
}

}  // namespace engine::render
