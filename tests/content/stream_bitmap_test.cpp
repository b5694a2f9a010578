// Streams and bitmaps against the console's Java side: textures to bitmaps
// and back pixel for pixel, a button's picture, reads into a longer array,
// empty streams, pictures that do not decode or are too large, holders and
// disposal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/host/jvm_references.h"
#include "content/bitmap.h"
#include "content/bitmap_drawable.h"
#include "content/bitmap_factory.h"
#include "content/byte_array_output_stream.h"
#include "content/input_stream.h"
#include "content/output_stream.h"
#include "content/texture_bitmap_conversion.h"
#include "engine/log.h"
#include "platform/input/kivo_controller.h"
#include "tests/support/jvm_test.h"
#include "tests/support/picture_sizes.h"

namespace {

using Android::Graphics::Bitmap;
using Android::Graphics::BitmapFactory;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Carries pictures and bytes across the JNI boundary through the C++ wrappers and checks what
// arrives on the other side. A texture is encoded as PNG and decoded into a Java bitmap by
// textureToBitmap, and bitmapToTexture brings it back, so the tests compare engine pixels at both
// ends or ask the Java object directly through env. Failures surface as null, -1, 0 or nullopt
// together with an error line, which is why many tests capture the log before the calls they judge
// and compare its messages exactly and in order. The fixture's helper makes plain Java streams and
// returns global references, which the tests hand to a wrapper or delete themselves.
class StreamsAndBitmaps : public kivo::testing::JvmTest {
 protected:
  // A new global reference to a Java object made with its no-argument or byte-array constructor.
  jobject javaObject(const char* path, const std::vector<uint8_t>* bytes = nullptr) {
    jclass type = env->FindClass(path);
    jobject made = nullptr;
    if (bytes == nullptr) {
      made = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
    } else {
      jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes->size()));
      env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes->size()), reinterpret_cast<const jbyte*>(bytes->data()));
      // The signature must match a constructor taking a single byte array, as ByteArrayInputStream
      // has; a class without one leaves an exception pending, which the check below reports.
      made = env->NewObject(type, env->GetMethodID(type, "<init>", "([B)V"), array);
      env->DeleteLocalRef(array);
    }
    EXPECT_FALSE(env->ExceptionCheck());
    // A local reference is tied to this thread's current native frame, so the object is handed out
    // as a global one and the locals are dropped here. The caller must see that the global
    // reference is released.
    jobject global = env->NewGlobalRef(made);
    env->DeleteLocalRef(made);
    env->DeleteLocalRef(type);
    return global;
  }
};

TEST_F(StreamsAndBitmaps, ATextureComesBackFromABitmapPixelForPixel) {
  auto log = engine::Log::capture();
  // The 54 pixels are numbered 0 to 53 by x + 9 * y, so alpha runs from 0 at (0, 0) to 53 * 255 /
  // 53 = 255 at (8, 5). The last pixel is {232, 255, 215, 255}; no channel leaves the byte range.
  engine::Texture2D texture(9, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Every alpha from clear to opaque, colours that differ in each channel.
      texture.setPixel(x, y, {static_cast<uint8_t>(x * 29), static_cast<uint8_t>(y * 51), static_cast<uint8_t>(255 - x * y),
                              static_cast<uint8_t>((x + 9 * y) * 255 / 53)});
    }
  }
  auto bitmap = content::textureToBitmap(texture);
  ASSERT_NE(bitmap, nullptr);
  const auto back = content::bitmapToTexture(*bitmap);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 9);
  EXPECT_EQ(back->height(), 6);
  // This also compares colour under low alpha: pixel (0, 0) is fully clear yet has blue 255. A
  // path that multiplied colour by alpha on the way would lose that value and fail here.
  EXPECT_EQ(back->pixels(), texture.pixels());
  // The exact list means that the way back, bitmapToTexture, adds no plain line of its own.
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), ElementsAre("Encoding PNG from texture bytes", "Converting bytes to bitmap"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(StreamsAndBitmaps, AButtonsPictureBecomesATexture) {
  auto log = engine::Log::capture();
  auto data = tv::kivo::console::api::KivoController::getButtonData(tv::kivo::console::api::KivoController::BUTTON_M);
  ASSERT_NE(data, nullptr);
  auto drawable = data->buttonDrawable();
  ASSERT_NE(drawable, nullptr);
  const Android::Graphics::Drawables::BitmapDrawable asBitmap(*drawable);
  // The handles themselves are compared, not just the objects behind them: the bitmap view of the
  // drawable must carry the very reference the drawable holds.
  EXPECT_EQ(asBitmap.Instance(), drawable->Instance());
  auto bitmap = asBitmap.getBitmap();
  ASSERT_NE(bitmap, nullptr);
  const auto picture = content::bitmapToTexture(*bitmap, content::EmptyPicture::NoTexture);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->width(), 0);
  EXPECT_GT(picture->height(), 0);
  bool drawn = false;
  // One pixel that is not fully clear is enough. The size checks alone would also accept a blank
  // picture.
  for (const auto& pixel : picture->pixels()) drawn |= pixel.a != 0;
  EXPECT_TRUE(drawn) << "the console drew something";
  EXPECT_THAT(log->texts(engine::LogLevel::Plain),
              ElementsAre("Found android/graphics/drawable/BitmapDrawable class", "Found getBitmap method"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(StreamsAndBitmaps, NothingToEncodeOrDecodeGivesNoBitmap) {
  auto log = engine::Log::capture();
  // A texture without pixels fails at the encoding step, so the log below has the encoding line
  // but not the "Converting bytes to bitmap" line that a successful conversion writes next.
  EXPECT_EQ(content::textureToBitmap(engine::Texture2D(0, 0)), nullptr);
  EXPECT_EQ(BitmapFactory::decodeByteArray({1, 2, 3, 4}, 0, 4), nullptr);
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), ElementsAre("Encoding PNG from texture bytes"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("Failed to encode png", "decodeByteArray returned null bitmap"));
}

// A decoded PNG keeps its file and reads its pixels from it when asked; the
// file is decoded whole first, so one cut short or damaged in its pixel data
// gives no bitmap.
TEST_F(StreamsAndBitmaps, APngDecodesWholeOrGivesNoBitmap) {
  engine::Texture2D texture(64, 48);
  // A linear congruential sequence in wrapping 32-bit arithmetic, the same on every run. The
  // colours come from its upper three bytes because the low bits of such a sequence repeat after
  // short periods.
  uint32_t noise = 12345;  // pixels that do not compress away
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      noise = noise * 1664525u + 1013904223u;
      texture.setPixel(x, y, {static_cast<uint8_t>(noise >> 24), static_cast<uint8_t>(noise >> 16),
                              static_cast<uint8_t>(noise >> 8), 255});
    }
  }
  const std::vector<uint8_t> png = texture.encodeToPng();
  // The header and closing chunks are small, so in a file of this size the midpoint used for the
  // cut and for the damage falls in the compressed pixel data. A tiny file could put it elsewhere
  // and test something different.
  ASSERT_GT(png.size(), 1000u);
  std::vector<uint8_t> damaged = png;
  // XOR with a nonzero value changes the byte whatever it was, so the damaged case can't turn out
  // equal to the whole one.
  damaged[png.size() / 2] ^= 0x5a;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
  } cases[] = {{"whole", png, true},
               {"cut short in its pixels", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), false},
               {"a byte of its pixels changed", damaged, false}};
  jclass bitmapClass = env->FindClass("android/graphics/Bitmap");
  // A method ID is not a reference and stays valid while its class is loaded, so the local class
  // reference can go before the loop uses the ID.
  const jmethodID getPixel = env->GetMethodID(bitmapClass, "getPixel", "(II)I");
  env->DeleteLocalRef(bitmapClass);
  for (const auto& picture : cases) {
    SCOPED_TRACE(picture.what);
    auto log = engine::Log::capture();
    std::unique_ptr<Bitmap> bitmap =
        BitmapFactory::decodeByteArray(picture.bytes, 0, static_cast<int>(picture.bytes.size()));
    ASSERT_EQ(bitmap != nullptr, picture.accepted);
    if (!bitmap) continue;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{17, 29}, std::pair{63, 47}}) {
      const jint argb = env->CallIntMethod(bitmap->GetInstance(), getPixel, x, y);
      EXPECT_FALSE(env->ExceptionCheck());
      // Bitmap rows count from the top, the texture's from the bottom.
      const engine::Color32 top = texture.pixel(x, 47 - y);
      // The Java colour is one signed int laid out as alpha, red, green, blue from the top byte
      // down. An opaque pixel is therefore negative as a jint, and the cast to unsigned makes it
      // comparable with the packed engine colour.
      EXPECT_EQ(static_cast<uint32_t>(argb), (uint32_t{top.a} << 24) | (uint32_t{top.r} << 16) |
                                                 (uint32_t{top.g} << 8) | uint32_t{top.b})
          << x << ", " << y;
    }
    // The pixels must be asked for before this, since Dispose gives up the Java object that
    // getPixel is called on.
    bitmap->Dispose();
  }
}

// The Java decoder reads past what the engine's loader refuses: a critical
// chunk whose checksum fails, a second header, a critical chunk of no known
// kind. A community screenshot of that kind still reaches the engine as the
// picture the Java side decoded.
TEST_F(StreamsAndBitmaps, APngTheEngineRefusesComesBackAsThePictureDecoded) {
  auto log = engine::Log::capture();
  engine::Texture2D texture(8, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      texture.setPixel(x, y, {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 60), 200, 255});
    }
  }
  const std::vector<uint8_t> png = texture.encodeToPng();
  // The header chunk's 25 bytes are 4 of length, 4 of type, 13 of data and 4 of checksum. Offset
  // 33 is thus a chunk boundary, where a whole chunk can be inserted without breaking the ones
  // around it.
  constexpr size_t HeaderEnd = 8 + 25;  // the signature, then the header chunk
  ASSERT_GT(png.size(), HeaderEnd + 12);
  std::vector<uint8_t> damagedChecksum = png;
  // The last pixel chunk's checksum: the four bytes before the closing chunk's twelve.
  *(damagedChecksum.end() - 13) ^= 0x01;
  std::vector<uint8_t> twoHeaders = png;
  // The range is read from png and not from the vector being changed, because inserting a vector's
  // own elements into itself is not allowed. Bytes 8 to 32, the header chunk without the
  // signature, then stand twice in a row.
  twoHeaders.insert(twoHeaders.begin() + HeaderEnd, png.begin() + 8, png.begin() + HeaderEnd);
  std::vector<uint8_t> unknownCritical = png;
  // "Xyzw" with its checksum: a critical chunk, empty, of a kind no decoder knows.
  const uint8_t chunk[] = {0, 0, 0, 0, 'X', 'y', 'z', 'w', 0x6f, 0x6c, 0xde, 0x6d};
  // The chunk is complete at 12 bytes: a zero length, the type and the checksum. The capital first
  // letter of the type is what marks it as critical in PNG; a lower-case one would let decoders
  // skip it.
  unknownCritical.insert(unknownCritical.begin() + HeaderEnd, std::begin(chunk), std::end(chunk));
  const struct {
    const char* what;
    const std::vector<uint8_t>& bytes;
  } cases[] = {{"a pixel chunk's checksum changed", damagedChecksum},
               {"the header twice", twoHeaders},
               {"a critical chunk of no known kind", unknownCritical}};
  for (const auto& picture : cases) {
    SCOPED_TRACE(picture.what);
    engine::Texture2D direct(1, 1);
    // Without this refusal the case would prove nothing, as the engine could simply load the
    // original bytes and the picture decoded by Java would not be needed.
    ASSERT_FALSE(direct.loadImage(picture.bytes)) << "the engine's loader refuses the file as it is";
    std::unique_ptr<Bitmap> bitmap =
        BitmapFactory::decodeByteArray(picture.bytes, 0, static_cast<int>(picture.bytes.size()));
    ASSERT_NE(bitmap, nullptr);
    const auto back = content::bitmapToTexture(*bitmap, content::EmptyPicture::NoTexture);
    // The texture is examined only after the bitmap is released, so it must not depend on the Java
    // object any longer.
    bitmap->Dispose();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->height(), 4);
    EXPECT_EQ(back->pixels(), texture.pixels());
  }
}

// The Java decoder takes the engine loader's limits, read from the header:
// a picture beyond them is refused as a picture that does not decode.
TEST_F(StreamsAndBitmaps, PicturesBeyondTheSizeLimitsDecodeToNoBitmap) {
  jclass bitmapClass = env->FindClass("android/graphics/Bitmap");
  const jmethodID getWidth = env->GetMethodID(bitmapClass, "getWidth", "()I");
  const jmethodID getHeight = env->GetMethodID(bitmapClass, "getHeight", "()I");
  env->DeleteLocalRef(bitmapClass);
  for (const auto& picture : kivo::testing::pictureSizeCases()) {
    SCOPED_TRACE(picture.what);
    auto log = engine::Log::capture();
    std::unique_ptr<Bitmap> bitmap =
        BitmapFactory::decodeByteArray(picture.png, 0, static_cast<int>(picture.png.size()));
    ASSERT_EQ(bitmap != nullptr, picture.accepted);
    if (bitmap) {
      // Each JNI call is followed by an exception check, because most further JNI calls are not
      // allowed while an exception is pending.
      const auto answer = [&](jmethodID method) {
        const jint value = env->CallIntMethod(bitmap->GetInstance(), method);
        EXPECT_FALSE(env->ExceptionCheck());
        return value;
      };
      EXPECT_EQ(answer(getWidth), static_cast<jint>(picture.width));
      EXPECT_EQ(answer(getHeight), static_cast<jint>(picture.height));
      bitmap->Dispose();
      EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
    } else {
      // A refused size leaves the same single message as bytes that are no picture at all, so
      // callers need only one null check for both.
      EXPECT_THAT(log->texts(engine::LogLevel::Error), ElementsAre("decodeByteArray returned null bitmap"));
    }
  }
}

// A three-pixel palette picture, red, green and blue, the first clear and the
// second half clear by its transparency chunk: the Java decoder and the
// engine's loader read it alike, also when that chunk's checksum is damaged
// (both leave the chunk out and the picture is opaque).
TEST_F(StreamsAndBitmaps, ThePaletteTransparencyReadsAsTheEnginesLoaderReadsIt) {
  std::vector<uint8_t> png = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x2c, 0x3e, 0xe4, 0x86, 0x00, 0x00, 0x00,
      0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x2d, 0x4a, 0xcd, 0x8a,
      0x00, 0x00, 0x00, 0x02, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x80, 0x9b, 0x2b, 0x4e, 0x18, 0x00, 0x00, 0x00, 0x0c,
      0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x02, 0x00, 0x00, 0x08, 0x00, 0x04, 0x36, 0xe0,
      0xb0, 0xa6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  constexpr size_t TransparencyChecksumEnd = 67;
  // The cases differ only in the last checksum byte, and each writes it anew, so neither depends
  // on what the other left in png. The third alpha is 255 even with sound transparency: palette
  // entries beyond the end of the transparency chunk are opaque.
  const struct {
    const char* what;
    uint8_t checksumEnd;
    std::vector<uint8_t> alphas;
  } cases[] = {{"sound transparency", 0x18, {0, 0x80, 255}}, {"damaged transparency", 0xde, {255, 255, 255}}};
  for (const auto& picture : cases) {
    SCOPED_TRACE(picture.what);
    auto log = engine::Log::capture();
    png[TransparencyChecksumEnd] = picture.checksumEnd;
    engine::Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.loadImage(png));
    std::unique_ptr<Bitmap> bitmap = BitmapFactory::decodeByteArray(png, 0, static_cast<int>(png.size()));
    ASSERT_NE(bitmap, nullptr);
    const auto decoded = content::bitmapToTexture(*bitmap);
    bitmap->Dispose();
    ASSERT_NE(decoded, nullptr);
    // Agreement alone would miss both readers being wrong in the same way, so the alphas are also
    // compared with fixed values below. For the damaged chunk those are 255 throughout.
    EXPECT_EQ(decoded->pixels(), loaded.pixels());
    std::vector<uint8_t> alphas;
    for (const auto& pixel : decoded->pixels()) alphas.push_back(pixel.a);
    EXPECT_EQ(alphas, picture.alphas);
    EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
  }
}

TEST_F(StreamsAndBitmaps, AReadFillsTheFrontOfALongerArray) {
  const std::vector<uint8_t> three{7, 8, 9};
  Java::IO::InputStream stream(javaObject("java/io/ByteArrayInputStream", &three));
  // The filler differs from the stream's bytes, so the comparison shows both that three bytes were
  // written at the front and that the seven behind them were left alone.
  std::vector<uint8_t> bytes(10, 0xAA);
  EXPECT_EQ(stream.read(bytes), 3);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 8, 9, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(stream.read(bytes), -1) << "the end of the stream";
  stream.close();

  auto log = engine::Log::capture();
  Java::IO::InputStream none(nullptr);
  std::vector<uint8_t> untouched(4, 1);
  // A wrapper without a Java object gives the same -1 as the end of a stream; only the error line
  // tells the two apart.
  EXPECT_EQ(none.read(untouched), -1);
  EXPECT_EQ(untouched, std::vector<uint8_t>(4, 1));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ElementsAre("_instance is not initialized"));
}

TEST_F(StreamsAndBitmaps, WritesReachTheJavaStream) {
  jobject target = javaObject("java/io/ByteArrayOutputStream");
  {
    // The wrapper gets a global reference of its own, so target remains usable after the wrapper
    // has been closed and destroyed, and is deleted separately at the end.
    Java::IO::OutputStream stream(env->NewGlobalRef(target));
    stream.write({1, 2, 3});
    stream.write({4});
    stream.close();
  }
  jclass type = env->GetObjectClass(target);
  // Reading after close works because closing a ByteArrayOutputStream has no effect on its
  // contents. The two writes must appear joined, in the order they were made.
  auto written = static_cast<jbyteArray>(env->CallObjectMethod(target, env->GetMethodID(type, "toByteArray", "()[B")));
  ASSERT_FALSE(env->ExceptionCheck());
  std::vector<uint8_t> bytes(static_cast<size_t>(env->GetArrayLength(written)));
  env->GetByteArrayRegion(written, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
  env->DeleteLocalRef(written);
  env->DeleteLocalRef(type);
  env->DeleteGlobalRef(target);
}

TEST_F(StreamsAndBitmaps, AnEmptyStreamAnswersAnEmptyArray) {
  java::io::ByteArrayOutputStream stream;
  ASSERT_NE(stream.GetInstance(), nullptr);
  EXPECT_EQ(stream.size(), 0);
  EXPECT_EQ(stream.toByteArray(), std::vector<uint8_t>());
  auto log = engine::Log::capture();
  auto bitmap = content::textureToBitmap(engine::Texture2D(1, 1));
  ASSERT_NE(bitmap, nullptr);
  // With no format the call stops with an error line and the stream stays at size 0.
  bitmap->compress(nullptr, 100, &stream);
  EXPECT_EQ(stream.size(), 0) << "nothing is compressed without a format";
  stream.Dispose();
  EXPECT_EQ(stream.size(), 0);
  // Nullopt sets a disposed stream apart from the live but empty one above, which answered an
  // empty array. The size is 0 in both states and can't tell them apart.
  EXPECT_EQ(stream.toByteArray(), std::nullopt);
  // One line each for compress, size and toByteArray, in calling order; Dispose itself reports no
  // error.
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("format is not initialized", "_instance is not initialized", "_instance is not initialized"));
}

TEST_F(StreamsAndBitmaps, EachPngReadIsANewHolderAndDisposeReleasesOnce) {
  const auto first = Bitmap::CompressFormat::PNG();
  const auto second = Bitmap::CompressFormat::PNG();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  // The holders are separate C++ objects around one and the same Java object. IsSameObject is
  // needed since two references to one object may have different handle values.
  EXPECT_TRUE(env->IsSameObject(first->Instance(), second->Instance()));

  engine::Texture2D texture(2, 2);
  // A first conversion runs before the count so that global references made once and kept, such as
  // cached classes, are not mistaken for a leak. Its bitmap stays alive through both counts and so
  // cancels out.
  auto warmUp = content::textureToBitmap(texture);
  console::host::JvmReferenceCounts before, after;
  ASSERT_TRUE(console::host::countJvmReferences(before));
  auto bitmap = content::textureToBitmap(texture);
  ASSERT_NE(bitmap, nullptr);
  bitmap->Dispose();
  // The second call must find nothing left to release, since deleting the same global reference
  // twice is invalid in JNI.
  bitmap->Dispose();
  EXPECT_EQ(bitmap->GetInstance(), nullptr);
  ASSERT_TRUE(console::host::countJvmReferences(after));
  // Equal counts mean that the conversion and its disposal together left no global reference
  // behind.
  EXPECT_EQ(after.globals, before.globals);
}

}  // namespace
