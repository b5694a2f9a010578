// Engine textures to Java bitmaps and back, through PNG bytes.
#pragma once

#include <memory>

#include "content/bitmap.h"
#include "engine/texture.h"

namespace content {

// A new bitmap decoded from the texture's PNG encoding, or null.
std::unique_ptr<Android::Graphics::Bitmap> textureToBitmap(const engine::Texture2D& texture);

// Whether a bitmap that compressed to no bytes still gives a (0 × 0) texture.
enum class EmptyPicture { NoTexture, EmptyTexture };

// A new texture with the bitmap's size and pixels, from its PNG at quality 100.
std::shared_ptr<engine::Texture2D> bitmapToTexture(Android::Graphics::Bitmap& bitmap,
                                                   EmptyPicture whenEmpty = EmptyPicture::EmptyTexture);

}  // namespace content
