// 2D textures: size and 32-bit RGBA pixels, uploaded by apply(), encoded to
// and decoded from PNG bytes. A texture loaded from a PNG keeps the file and
// decodes its pixels when they are first asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color32&) const = default;
};

// The largest picture loadImage accepts, checked on the file's header before
// any pixel is allocated: pictures come from other users' consoles, and a file
// of a few bytes may claim any size. A 4K television frame (3840 × 2160) fits.
// The console's Java side (BitmapFactory) refuses beyond the same limits.
inline constexpr int MaxPictureEdge = 4096;
inline constexpr int64_t MaxPicturePixels = int64_t{MaxPictureEdge} * 2048;
// Whether a picture of this size is within the limits (and not empty).
constexpr bool pictureSizeAccepted(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= MaxPictureEdge && height <= MaxPictureEdge &&
         width * height <= static_cast<uint64_t>(MaxPicturePixels);
}

// How a texture is sampled between its pixels: Point keeps them sharp squares.
enum class FilterMode { Point, Bilinear };

class Texture2D : public Object {
 public:
  FilterMode filterMode = FilterMode::Bilinear;

  Texture2D(int width, int height);
  static std::shared_ptr<Texture2D> create(int width, int height) { return std::make_shared<Texture2D>(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major from the bottom row up, width × height entries. Writing access
  // makes the pixels the texture's own: the file is dropped.
  const std::vector<Color32>& pixels() const;
  std::vector<Color32>& pixels();
  void setPixels(std::vector<Color32> pixels);
  // Frees the decoded pixels of a texture that still holds its file, which
  // decodes them again when asked; a texture's own pixels stay. The renderer
  // calls it once its copy is uploaded: a list of pictures, most of them off
  // the screen, then holds files, not pixels.
  void releaseDecodedPixels() const;
  Color32 pixel(int x, int y) const;
  void setPixel(int x, int y, Color32 color);
  // Marks the pixels as uploaded; the renderer redraws from them.
  void apply() { ++version_; }
  uint64_t version() const { return version_; }

  // PNG bytes of the pixels; empty when encoding fails (for example a 0 × 0 texture).
  std::vector<uint8_t> encodeToPng() const;
  // Replaces size and pixels with the PNG's; false (texture unchanged) when the
  // bytes are no PNG, do not decode whole, or the picture is beyond the size
  // limits. The pixels are checked and let go; the file is kept.
  bool loadImage(const std::vector<uint8_t>& png);

 private:
  struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first; none when the file does not decode whole
  };
  static Decoded decode(const std::vector<uint8_t>& png);

  int width_;
  int height_;
  // A cache of the file's pixels while the file is held, else the pixels themselves.
  mutable std::vector<Color32> pixels_;
  // The PNG the pixels come from; empty once they are the texture's own.
  std::vector<uint8_t> file_;
  uint64_t version_ = 0;
};

}  // namespace engine
