// Fuzz target: any bytes as a PNG into a texture. What loads must encode and
// load again to the same size and pixels; what does not load leaves the
// texture as it was; a header claiming more than the picture limits never loads.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/texture.h"
#include "fuzz/png_claim.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Texture2D texture(2, 3);
  const std::vector<uint8_t> bytes(data, data + size);
  const bool loaded = texture.loadImage(bytes);
  require(!loaded || !kivo::fuzz::claimsBeyondThePictureLimits(data, size));
  if (!loaded) {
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
