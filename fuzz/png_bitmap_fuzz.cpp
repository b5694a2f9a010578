// Fuzz target: any bytes as a PNG into a bitmap of the console's Java side
// (BitmapFactory through the content wrappers) and back into a texture
// through the bitmap's PNG, as community screenshots travel. A decoded bitmap
// must come back as a texture of at least one pixel; where the engine's own
// loader reads the same bytes, both agree on the size; a header claiming more
// than the picture limits decodes to no bitmap. Only PNG is fed: the other
// formats the Java decoder reads keep their sizes elsewhere in the file.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "content/bitmap_factory.h"
#include "content/texture_bitmap_conversion.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_call.h"
#include "engine/texture.h"
#include "fuzz/console_jvm.h"
#include "fuzz/png_claim.h"

namespace {

using kivo::fuzz::require;

struct Host {
  JNIEnv* env = nullptr;
  engine::Engine engine;
  std::shared_ptr<engine::CapturingLogSink> log;
};

Host* host = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JNIEnv* env = kivo::fuzz::bootConsoleJvm("{}");
  host = new Host;
  host->env = env;
  host->log = engine::Log::capture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < sizeof Signature || std::memcmp(data, Signature, sizeof Signature) != 0) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  {
    engine::SystemCall call;
    std::unique_ptr<Android::Graphics::Bitmap> bitmap =
        Android::Graphics::BitmapFactory::decodeByteArray(bytes, 0, static_cast<int>(bytes.size()));
    require(!bitmap || !kivo::fuzz::claimsBeyondThePictureLimits(data, size),
            "a picture beyond the size limits was decoded");
    if (bitmap) {
      const std::shared_ptr<engine::Texture2D> texture = content::bitmapToTexture(*bitmap);
      bitmap->Dispose();
      require(texture != nullptr && texture->width() > 0 && texture->height() > 0,
              "a decoded bitmap came back as no picture");
      engine::Texture2D direct(1, 1);
      if (direct.loadImage(bytes)) {
        require(direct.width() == texture->width() && direct.height() == texture->height(),
                "the bitmap and the engine's loader disagree on the size");
        require(direct.pixels() == texture->pixels(), "the bitmap and the engine's loader disagree on the pixels");
      }
      host->engine.destroy(*texture);
    }
  }
  kivo::fuzz::requireCleanJni(host->env);
  host->log->clear();
  return 0;
}
