// What a PNG's header claims, for the picture targets: a valid file of a few
// bytes may claim any size, and the decoders must refuse a claim beyond the
// product's picture limits before they allocate anything for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/texture.h"

namespace kivo::fuzz {

// Whether the header (width and height at bytes 16 and 20) claims a size
// beyond the picture limits; bytes too few to claim anything claim nothing.
inline bool claimsBeyondThePictureLimits(const uint8_t* data, size_t size) {
  // Only a first chunk that is the header makes a claim.
  if (size < 24 || data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R') return false;
  const auto bigEndian = [](const uint8_t* bytes) {
    return uint64_t{bytes[0]} << 24 | uint64_t{bytes[1]} << 16 | uint64_t{bytes[2]} << 8 | bytes[3];
  };
  const uint64_t width = bigEndian(data + 16);
  const uint64_t height = bigEndian(data + 20);
  return width > 0 && height > 0 && !engine::pictureSizeAccepted(width, height);
}

}  // namespace kivo::fuzz
