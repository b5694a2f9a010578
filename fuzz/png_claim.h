// What a PNG's header claims, for the picture targets: a valid file of a few
// bytes may claim 16384 × 16384 pixels, which the decoders accept; decoding a
// gigabyte per input would leave no time for anything else.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kivo::fuzz {

constexpr uint64_t MaxClaimedPixels = uint64_t{1} << 22;

// Whether the header (width and height at bytes 16 and 20) claims more than MaxClaimedPixels.
inline bool claimsTooManyPixels(const uint8_t* data, size_t size) {
  if (size < 24) return false;
  const auto bigEndian = [](const uint8_t* bytes) {
    return uint64_t{bytes[0]} << 24 | uint64_t{bytes[1]} << 16 | uint64_t{bytes[2]} << 8 | bytes[3];
  };
  return bigEndian(data + 16) * bigEndian(data + 20) > MaxClaimedPixels;
}

}  // namespace kivo::fuzz
