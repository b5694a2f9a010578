// The two conversions, with the engine's PNG encoder and image loader on one
// side and the Java bitmap classes on the other.
#include "content/texture_bitmap_conversion.h"

#include "content/bitmap_factory.h"
#include "content/byte_array_output_stream.h"
#include "engine/log.h"

namespace content {

std::unique_ptr<Android::Graphics::Bitmap> textureToBitmap(const engine::Texture2D& texture) {
  engine::Log::info("Encoding PNG from texture bytes");
  const std::vector<uint8_t> png = texture.encodeToPng();
  if (png.empty()) {
    engine::Log::error("Failed to encode png");
    return nullptr;
  }
  engine::Log::info("Converting bytes to bitmap");
  return Android::Graphics::BitmapFactory::decodeByteArray(png, 0, static_cast<int>(png.size()));
}

std::shared_ptr<engine::Texture2D> bitmapToTexture(Android::Graphics::Bitmap& bitmap, EmptyPicture whenEmpty) {
  java::io::ByteArrayOutputStream stream;
  const auto format = Android::Graphics::Bitmap::CompressFormat::PNG();
  bitmap.compress(format.get(), 100, &stream);
  std::shared_ptr<engine::Texture2D> texture;
  if (whenEmpty == EmptyPicture::EmptyTexture || stream.size() > 0) {
    texture = engine::Texture2D::create(0, 0);
    if (const auto bytes = stream.toByteArray()) texture->loadImage(*bytes);
  }
  stream.close();
  return texture;
}

}  // namespace content
