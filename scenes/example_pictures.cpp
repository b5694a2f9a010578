// The example scenes' procedurally painted pictures.
#include "scenes/example_pictures.h"

#include <algorithm>
#include <cmath>

namespace example_pictures {
namespace {

using engine::Color32;

// Paints textures pixel by pixel: each painter creates a texture, samples it at the pixel centres
// (hence the added 0.5), sets every pixel and calls apply once at the end. The splash works in
// coordinates from 0 to 1, so its drawing scales with the size and has hard edges. The disc and
// the rounded box measure in pixels and turn the distance to their rim into an alpha ramp one
// pixel wide.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

// Distance from point p to the segment a-b.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // How far along a-b the nearest point lies. The clamp keeps it on the segment, which gives
  // strokes round ends; a and b must differ, or this divides by zero.
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

std::shared_ptr<engine::Texture2D> splash(int size) {
  auto texture = engine::Texture2D::create(size, size);
  texture->setName("splash");
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
      Color32 color{mix(20, 90, v), mix(30, 20, v), mix(90, 140, v), 255};
      const float radius = std::hypot(u - 0.5f, v - 0.5f);
      // The ring runs from radius 0.345 to 0.415, inside the picture's half width of 0.5.
      const bool ring = std::abs(radius - 0.38f) < 0.035f;
      const float stroke = 0.045f;
      // An upright stem and two slanting arms, each reaching 0.045 to either side of its segment.
      const bool letter = segmentDistance(u, v, 0.40f, 0.28f, 0.40f, 0.72f) < stroke ||
                          segmentDistance(u, v, 0.42f, 0.50f, 0.62f, 0.72f) < stroke ||
                          segmentDistance(u, v, 0.46f, 0.52f, 0.62f, 0.28f) < stroke;
      if (ring || letter) color = {255, 255, 255, 255};
      texture->setPixel(x, y, color);
    }
  }
  texture->apply();
  return texture;
}

std::shared_ptr<engine::Texture2D> disc(int size, Color32 color) {
  auto texture = engine::Texture2D::create(size, size);
  const float half = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      // Full cover up to one pixel inside the rim, none from the rim on. With size 64, a distance
      // of 31.5 gives 0.5, so an opaque colour gets alpha 128.
      const float cover = std::clamp(half - distance, 0.0f, 1.0f);
      texture->setPixel(x, y, {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(color.a * cover))});
    }
  }
  texture->apply();
  return texture;
}

std::shared_ptr<engine::Texture2D> roundedBox(int width, int height, Color32 color) {
  auto texture = engine::Texture2D::create(width, height);
  const float corner = 0.3f * static_cast<float>(std::min(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance outside the rectangle shrunk by the corner radius.
      const float dx = std::max(std::abs(static_cast<float>(x) + 0.5f - 0.5f * width) - (0.5f * width - corner), 0.0f);
      const float dy = std::max(std::abs(static_cast<float>(y) + 0.5f - 0.5f * height) - (0.5f * height - corner), 0.0f);
      // For 64 × 32 the corner radius is 9.6 and the shrunk rectangle reaches 22.4 by 6.4 from the
      // centre. A pixel in the middle of the top row has dx 0 and dy 9.1, so cover 0.5; the
      // outermost corner pixel is 12.9 away and stays clear.
      const float cover = std::clamp(corner - std::hypot(dx, dy), 0.0f, 1.0f);
      texture->setPixel(x, y, {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(color.a * cover))});
    }
  }
  texture->apply();
  return texture;
}

}  // namespace example_pictures
