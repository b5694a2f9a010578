// Texture pixels and their PNG form. Pixels are kept bottom row first; a PNG
// file holds the top row first, so both directions walk the rows backwards.
#include "engine/texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {
// Converts between bottom-up RGBA pixels and PNG bytes through libpng, and keeps track of which
// form a texture holds. After loadImage, file_ is the source and pixels_ a cache that the const
// pixels() fills and releaseDecodedPixels() empties. The writing pixels() fills that cache if
// needed and drops file_, which leaves pixels_ as the only copy.
static_assert(sizeof(Color32) == 4, "Color32 is laid out as PNG RGBA bytes");

// A negative stride tells libpng the rows in memory run bottom-up.
png_int_32 bottomUpStride(int width) { return -static_cast<png_int_32>(width) * 4; }
}  // namespace

// Negative sizes become 0, and both factors widen to size_t before they are multiplied, so the
// product is not formed in int.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

const std::vector<Color32>& Texture2D::pixels() const {
  // A file that decoded whole at its load decodes whole again.
  if (pixels_.empty() && !file_.empty()) pixels_ = decode(file_).pixels;
  return pixels_;
}

std::vector<Color32>& Texture2D::pixels() {
  if (!file_.empty()) {
    // Decoding has to come before the file is dropped, or the picture would be lost; as_const
    // picks the reading overload, so this does not call itself.
    std::as_const(*this).pixels();
    std::vector<uint8_t>().swap(file_);
  }
  return pixels_;
}

void Texture2D::releaseDecodedPixels() const {
  if (!file_.empty()) std::vector<Color32>().swap(pixels_);
}

void Texture2D::setPixels(std::vector<Color32> pixels) {
  std::vector<Color32>& own = this->pixels();
  if (pixels.size() != own.size()) {
    Log::error("Texture '{0}' has {1} pixels; {2} were given", name(), own.size(), pixels.size());
    return;
  }
  own = std::move(pixels);
}

Color32 Texture2D::pixel(int x, int y) const {
  const std::vector<Color32>& all = pixels();
  // Without pixels, width_ - 1 may be -1, and clamp needs its low bound no higher than its high
  // one.
  if (all.empty()) return {};
  // Reads past the edge take the edge pixel.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a texture 4 wide and 2 high, (9, 1) clamps to (3, 1) and reads entry 1 * 4 + 3 = 7.
  return all[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::setPixel(int x, int y, Color32 color) {
  // Tested before pixels() is called, so a write outside the picture does not drop the file.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

std::vector<uint8_t> Texture2D::encodeToPng() const {
  if (width_ == 0 || height_ == 0) return {};
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = bottomUpStride(width_);
  png_alloc_size_t size = 0;
  const Color32* rows = pixels().data();
  // With a null buffer libpng only reports the size needed; the second call writes the bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows, stride, nullptr)) {
    Log::error("PNG encoding failed: {0}", image.message);
    return {};
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows, stride, nullptr)) {
    Log::error("PNG encoding failed: {0}", image.message);
    return {};
  }
  bytes.resize(size);
  return bytes;
}

Texture2D::Decoded Texture2D::decode(const std::vector<uint8_t>& png) {
  if (png.empty()) return {};
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // 4096 × 2048 passes, 4096 × 4096 has too many pixels. Accepted edges also fit the int casts
  // below.
  if (!pictureSizeAccepted(image.width, image.height)) {
    png_image_free(&image);
    return {};
  }
  // Every colour type, bit depth and palette comes out as 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  Decoded decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  decoded.pixels.resize(static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height));
  if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), bottomUpStride(decoded.width), nullptr)) {
    png_image_free(&image);
    return {};
  }
  return decoded;
}

bool Texture2D::loadImage(const std::vector<uint8_t>& png) {
  const Decoded decoded = decode(png);
  if (decoded.pixels.empty()) return false;
  width_ = decoded.width;
  height_ = decoded.height;
  // An old cache left here would be returned by pixels() in place of the new picture.
  std::vector<Color32>().swap(pixels_);
  file_ = png;
  return true;
}

}  // namespace engine
