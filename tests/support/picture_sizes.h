// Pictures at the decoders' size limits, for both sides' tests: PNG files of
// one-bit grey pixels, whose data stay small at any size (a row of 4096 pixels
// is 512 bytes of zeros before compression), and a file of a few bytes whose
// header claims far more than it holds.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kivo::testing {

namespace picture_file {

inline void putBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

inline void putChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  putBigEndian(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBigEndian(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

}  // namespace picture_file

// A black picture of WIDTH × HEIGHT; with KEPT_DATA, its compressed pixel data
// are cut to that many bytes, so the header claims more than the file holds.
inline std::vector<uint8_t> blackPng(uint32_t width, uint32_t height, std::optional<size_t> keptData = {}) {
  using namespace picture_file;
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  header.insert(header.end(), {1, 0, 0, 0, 0});  // one-bit grey, no interlace
  putChunk(png, "IHDR", header);

  // Each row is its filter byte and (width + 7) / 8 bytes of pixels, all 0.
  const size_t rowsSize = keptData ? size_t{1} << 16 : static_cast<size_t>(height) * (1 + (width + 7) / 8);
  const std::vector<uint8_t> rows(rowsSize, 0);
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9);
  packed.resize(keptData ? *keptData : packedSize);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  return png;
}

// The hostile file: 68 bytes claiming 16384 × 16384 pixels.
inline std::vector<uint8_t> hostilePng() { return blackPng(16384, 16384, 11); }

struct PictureSizeCase {
  const char* what;
  std::vector<uint8_t> png;
  uint32_t width, height;
  bool accepted;
};

// Both decoders take the same limits: 4096 pixels a side, 4096 × 2048 in all.
inline std::vector<PictureSizeCase> pictureSizeCases() {
  return {
      {"widest", blackPng(4096, 1), 4096, 1, true},
      {"tallest", blackPng(1, 4096), 1, 4096, true},
      {"most pixels, wide", blackPng(4096, 2048), 4096, 2048, true},
      {"most pixels, tall", blackPng(2048, 4096), 2048, 4096, true},
      {"a 4K frame", blackPng(3840, 2160), 3840, 2160, true},
      {"a pixel too wide", blackPng(4097, 1), 4097, 1, false},
      {"a pixel too tall", blackPng(1, 4097), 1, 4097, false},
      {"a row too many", blackPng(4096, 2049), 4096, 2049, false},
      {"a column too many", blackPng(2049, 4096), 2049, 4096, false},
      {"the hostile header", hostilePng(), 16384, 16384, false},
  };
}

}  // namespace kivo::testing
