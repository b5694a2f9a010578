// Texture pixels and PNG: round trips, row order in the file, colour types,
// broken input, the size limits and empty textures.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <vector>

#include "engine/texture.h"
#include "tests/support/picture_sizes.h"

namespace {

using engine::Color32;
using engine::Texture2D;

// Zeroes the whole struct first because libpng's simplified API expects every field it isn't
// given, its opaque pointer included, to start as zero. For reading, the size and format may be
// zero, since the header read fills them in.
png_image imageHeader(int width, int height, png_uint_32 format) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  return image;
}

// A PNG written by libpng itself from rows given top row first.
std::vector<uint8_t> writePng(int width, int height, png_uint_32 format, const std::vector<uint8_t>& rows,
                              const std::vector<uint8_t>& colormap = {}) {
  // Libpng is called twice: with a null buffer it only reports the size needed, then it writes
  // into a buffer of that size. A row stride of 0 means the rows are packed without padding, so
  // rows must hold exactly height times width pixels of the format.
  png_image image = imageHeader(width, height, format);
  // The colour map is counted in RGB triples, so nine bytes make three entries. This fits only
  // formats whose map is plain RGB.
  if (!colormap.empty()) image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
  png_alloc_size_t size = 0;
  const void* map = colormap.empty() ? nullptr : colormap.data();
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, map));
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, map));
  // The second call sets size to the bytes really written, so the vector is cut to that.
  bytes.resize(size);
  return bytes;
}

// Decodes a PNG file's RGBA bytes in file order (top row first).
std::vector<uint8_t> readRowsTopFirst(const std::vector<uint8_t>& png, int& width, int& height) {
  png_image image = imageHeader(0, 0, 0);
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // Set after the header read, which stores the file's own format here; the new value makes libpng
  // convert to RGBA. PNG_IMAGE_SIZE depends on it too, so the buffer must be sized after this
  // line.
  image.format = PNG_FORMAT_RGBA;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<uint8_t> rows(PNG_IMAGE_SIZE(image));
  // A failed decode returns no rows although width and height are already set, so callers must
  // check the rows.
  if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) return {};
  return rows;
}

// The sums wrap into bytes, so any size works. Pixel (0, 0) comes out as {0, 7, 0, 0}: a fully
// transparent pixel with colour, which an encoder that drops the colour under zero alpha would
// lose.
Texture2D patterned(int width, int height) {
  Texture2D texture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distinct per pixel and per channel, including partial and zero alpha.
      texture.setPixel(x, y, {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 53 + 7),
                              static_cast<uint8_t>((x ^ y) * 11), static_cast<uint8_t>((x * 7 + y * 13) % 256)});
    }
  }
  return texture;
}

TEST(TexturePng, EncodeThenLoadGivesBackSizeAndPixels) {
  // Mostly unequal sides, so a swapped width and height shows; the single pixel and the single row
  // are the smallest shapes.
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 5}, {7, 2}, {17, 13}, {64, 1}};
  for (auto [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const Texture2D original = patterned(width, height);
    const std::vector<uint8_t> png = original.encodeToPng();
    // Stops the test before the comparison below could read past a shorter result.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    Texture2D loaded(0, 0);
    ASSERT_TRUE(loaded.loadImage(png));
    EXPECT_EQ(loaded.width(), width);
    EXPECT_EQ(loaded.height(), height);
    EXPECT_EQ(loaded.pixels(), original.pixels());
  }
}

// A loaded picture may let its decoded pixels go (the renderer does, once
// uploaded) and decode them again; pixels written after the load are the
// texture's own and survive a release.
TEST(TexturePng, ReleasedPixelsOfALoadedPictureComeBackAndWrittenOnesStay) {
  const Texture2D original = patterned(6, 4);
  const Color32 written{1, 2, 3, 4};
  struct Case {
    const char* what;
    void (*change)(Texture2D&, Color32);
    // Whether the change leaves the written colour at pixel (2, 1), rather than the picture as
    // loaded.
    bool changed;
  };
  const Case cases[] = {
      {"read and released", [](Texture2D& t, Color32) { (void)t.pixel(0, 0); }, false},
      {"released before any read", [](Texture2D&, Color32) {}, false},
      {"one pixel written", [](Texture2D& t, Color32 c) { t.setPixel(2, 1, c); }, true},
      {"written through the array", [](Texture2D& t, Color32 c) { t.pixels()[1 * 6 + 2] = c; }, true},
      {"replaced whole", [](Texture2D& t, Color32 c) {
         std::vector<Color32> all = t.pixels();
         // Rows are six wide and stored from y = 0, so 1 * 6 + 2 = 8 is pixel (2, 1), the same one
         // in every changing case.
         all[1 * 6 + 2] = c;
         t.setPixels(all);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texture2D texture(0, 0);
    ASSERT_TRUE(texture.loadImage(original.encodeToPng()));
    c.change(texture, written);
    // Nothing may read the pixels between this and the checks, or the release would no longer be
    // what they test. Encoding comes last, from the same texture.
    texture.releaseDecodedPixels();
    std::vector<Color32> expected = original.pixels();
    if (c.changed) expected[1 * 6 + 2] = written;
    EXPECT_EQ(texture.width(), 6);
    EXPECT_EQ(texture.pixels(), expected);
    EXPECT_EQ(texture.pixel(2, 1), expected[1 * 6 + 2]);
    Texture2D reloaded(0, 0);
    ASSERT_TRUE(reloaded.loadImage(texture.encodeToPng()));
    EXPECT_EQ(reloaded.pixels(), expected);
  }
}

TEST(TexturePng, TheFileHoldsTheTopRowFirst) {
  Texture2D texture(2, 3);
  texture.setPixel(0, 0, {255, 0, 0, 255});  // bottom left
  texture.setPixel(1, 2, {0, 0, 255, 128});  // top right
  EXPECT_EQ(texture.pixels()[0], (Color32{255, 0, 0, 255}));
  // Index 5 is y * width + x = 2 * 2 + 1, so the array runs bottom row first, opposite to the
  // file.
  EXPECT_EQ(texture.pixels()[5], (Color32{0, 0, 255, 128}));

  int width = 0, height = 0;
  const std::vector<uint8_t> rows = readRowsTopFirst(texture.encodeToPng(), width, height);
  ASSERT_EQ(rows.size(), 2u * 3u * 4u);
  // Rows are 2 * 4 = 8 bytes. The top right pixel is the second of the first row, bytes 4 to 7;
  // the bottom left one opens the third row, at byte 16.
  EXPECT_EQ(std::vector<uint8_t>(rows.begin() + 4, rows.begin() + 8), (std::vector<uint8_t>{0, 0, 255, 128}));
  EXPECT_EQ(std::vector<uint8_t>(rows.begin() + 16, rows.begin() + 20), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(TexturePng, EveryColourTypeLoadsAsRgba) {
  struct Case {
    const char* name;
    png_uint_32 format;
    // For the palette these are indices into colormap: {2, 1} below ends in entry 1, bytes 3 to 5
    // of the map, which is {0, 200, 0}.
    std::vector<uint8_t> topRow, bottomRow;  // two pixels each, in the format's channels
    std::vector<uint8_t> colormap;
    Color32 topLeft, bottomRight;
  };
  const Case cases[] = {
      {"grey", PNG_FORMAT_GRAY, {10, 20}, {30, 40}, {}, {10, 10, 10, 255}, {40, 40, 40, 255}},
      {"grey and alpha", PNG_FORMAT_GA, {10, 100, 20, 200}, {30, 0, 40, 255}, {}, {10, 10, 10, 100}, {40, 40, 40, 255}},
      {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {}, {1, 2, 3, 255}, {10, 11, 12, 255}},
      {"palette", PNG_FORMAT_RGB_COLORMAP, {0, 1}, {2, 1}, {200, 0, 0, 0, 200, 0, 0, 0, 200}, {200, 0, 0, 255},
       {0, 200, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> rows = c.topRow;
    rows.insert(rows.end(), c.bottomRow.begin(), c.bottomRow.end());
    Texture2D texture(0, 0);
    ASSERT_TRUE(texture.loadImage(writePng(2, 2, c.format, rows, c.colormap)));
    ASSERT_EQ(texture.width(), 2);
    ASSERT_EQ(texture.height(), 2);
    // The file's top row is y = 1 in the texture. Formats without alpha must load as opaque, and
    // grey must be repeated in all three colour channels.
    EXPECT_EQ(texture.pixel(0, 1), c.topLeft);
    EXPECT_EQ(texture.pixel(1, 0), c.bottomRight);
  }
}

TEST(TexturePng, BrokenBytesAreRejectedAndTheTextureStaysAsItWas) {
  const std::vector<uint8_t> good = patterned(9, 9).encodeToPng();
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> corrupted = good;
  corrupted[corrupted.size() / 2] ^= 0xff;  // inside the image data: its checksum fails
  std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
  const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  const std::vector<std::vector<uint8_t>> broken = {{}, text, signatureOnly, truncated, corrupted};

  // Sized unlike the 9 x 9 source of the broken files, so a size taken from a header before
  // decoding fails would be noticed.
  const Texture2D original = patterned(3, 4);
  for (size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    // A new copy per case, so one failed load cannot influence the next.
    Texture2D texture = original;
    EXPECT_FALSE(texture.loadImage(broken[i]));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 4);
    EXPECT_EQ(texture.pixels(), original.pixels());
  }
}

// Pictures beyond the limits are refused from the header, before their
// pixels would be allocated; the largest accepted ones load whole.
TEST(TexturePng, PicturesBeyondTheSizeLimitsAreRefused) {
  const Texture2D original = patterned(2, 3);
  for (const auto& picture : kivo::testing::pictureSizeCases()) {
    SCOPED_TRACE(picture.what);
    // The size check on its own and the loader must agree on every case.
    EXPECT_EQ(engine::pictureSizeAccepted(picture.width, picture.height), picture.accepted);
    Texture2D texture = original;
    ASSERT_EQ(texture.loadImage(picture.png), picture.accepted);
    if (picture.accepted) {
      EXPECT_EQ(texture.width(), static_cast<int>(picture.width));
      EXPECT_EQ(texture.height(), static_cast<int>(picture.height));
      // The bottom right pixel is the last one in the file, so reading it shows that decoding
      // reached the end.
      EXPECT_EQ(texture.pixel(static_cast<int>(picture.width) - 1, 0), (Color32{0, 0, 0, 255}));
    } else {
      EXPECT_EQ(texture.width(), 2);
      EXPECT_EQ(texture.pixels(), original.pixels());
    }
  }
  EXPECT_EQ(kivo::testing::hostilePng().size(), 68u);
}

TEST(TexturePng, AnEmptyTextureEncodesToNothing) {
  EXPECT_TRUE(Texture2D(0, 0).encodeToPng().empty());
  EXPECT_TRUE(Texture2D(5, 0).encodeToPng().empty());
  // A negative side counts as empty; the bare product -2 * 3 = -6 would turn into a huge count
  // once unsigned.
  EXPECT_TRUE(Texture2D(-2, 3).encodeToPng().empty());
  EXPECT_EQ(Texture2D(-2, 3).pixels().size(), 0u);
}

TEST(TexturePixels, WholeArraysOfTheWrongSizeAreRefusedAndReadsClampToTheEdge) {
  Texture2D texture(2, 2);
  const std::vector<Color32> four{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}};
  texture.setPixels(four);
  EXPECT_EQ(texture.pixels(), four);
  // One colour for four pixels: the array is refused whole, not copied in part.
  texture.setPixels({{9, 9, 9, 9}});
  EXPECT_EQ(texture.pixels(), four);
  // Without a check on x, index 0 * 2 + 2 would land on pixel (0, 1).
  texture.setPixel(2, 0, {7, 7, 7, 7});  // outside: ignored
  EXPECT_EQ(texture.pixels(), four);
  // Each axis clamps on its own: (5, -1) reads (1, 0), the second colour, and (-1, 9) reads (0,
  // 1), the third.
  EXPECT_EQ(texture.pixel(5, -1), (Color32{2, 2, 2, 2}));
  EXPECT_EQ(texture.pixel(-1, 9), (Color32{3, 3, 3, 3}));
}

}  // namespace
