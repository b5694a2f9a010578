// The procedurally painted pictures of the game scene.
#include "scenes/pictures.h"

#include <cstdlib>
#include <functional>

namespace pictures {
namespace {

using engine::Color32;

// Paints each pixel with `ink` where `inked(x, y)` holds, else `paper`.
std::shared_ptr<engine::Texture2D> paint(int size, Color32 ink, Color32 paper,
                                         const std::function<bool(int, int)>& inked) {
  auto texture = engine::Texture2D::create(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) texture->setPixel(x, y, inked(x, y) ? ink : paper);
  }
  // Applied once, after the last pixel is set, rather than for each pixel.
  texture->apply();
  return texture;
}

constexpr Color32 CLEAR{0, 0, 0, 0};

}  // namespace

// The division drops the remainder, so size should be a multiple of cells and must not be below
// it, or the modulo divides by zero. With 256 and 8 a cell is 32, and pixels 0, 1, 32, 33 and so
// on are lines.
std::shared_ptr<engine::Texture2D> grid(int size, int cells, Color32 ground, Color32 line) {
  const int cell = size / cells;
  return paint(size, line, ground, [cell](int x, int y) { return x % cell < 2 || y % cell < 2; });
}

std::shared_ptr<engine::Texture2D> traceFrame(int size, Color32 color) {
  const int thick = size / 12 + 1;
  const int arm = size / 3;
  return paint(size, color, CLEAR, [=](int x, int y) {
    const bool nearX = x < thick || x >= size - thick;
    const bool nearY = y < thick || y >= size - thick;
    const bool inCornerX = x < arm || x >= size - arm;
    const bool inCornerY = y < arm || y >= size - arm;
    // Ink must be near one edge and within an arm's length of a corner along it. At size 64, thick
    // is 6 and arm 21, so each side is open from 21 to 42.
    return (nearX && inCornerY) || (nearY && inCornerX);
  });
}

std::shared_ptr<engine::Texture2D> lockFrame(int size, Color32 color) {
  const int thick = size / 12 + 1;
  const int centre = size / 2;
  return paint(size, color, CLEAR, [=](int x, int y) {
    const bool frame = x < thick || x >= size - thick || y < thick || y >= size - thick;
    // Equal sums of the two distances form a diamond; at size 64 the inked band covers sums 12 to
    // 17.
    const int diamond = std::abs(x - centre) + std::abs(y - centre);
    return frame || (diamond >= size / 5 && diamond < size / 5 + thick);
  });
}

}  // namespace pictures
