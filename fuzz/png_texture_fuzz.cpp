// Fuzz target: any bytes as a PNG into a texture. What loads must encode and
// load again to the same size and pixels; what does not load leaves the
// texture as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/texture.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// A valid PNG of a few bytes may claim 16384 × 16384 pixels, which the texture
// takes; decoding a gigabyte per input would leave no time for anything else.
constexpr uint32_t MaxPixels = 1u << 22;

uint32_t bigEndian(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The header's width and height sit at bytes 16 and 20.
  if (size >= 24 && uint64_t{bigEndian(data + 16)} * bigEndian(data + 20) > MaxPixels) return 0;
  engine::Texture2D texture(2, 3);
  const std::vector<uint8_t> bytes(data, data + size);
  if (!texture.loadImage(bytes)) {
    require(texture.width() == 2 && texture.height() == 3 && texture.pixels().size() == 6);
    return 0;
  }
  require(texture.pixels().size() == static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()));
  engine::Texture2D again(1, 1);
  require(again.loadImage(texture.encodeToPng()));
  require(again.width() == texture.width() && again.height() == texture.height());
  require(again.pixels() == texture.pixels());
  return 0;
}
