// UTF-8 <-> UTF-16 for Java strings.
#include "engine/java_text.h"

#include <vector>

#include "engine/utf8.h"

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The next code point of UTF-8 text at index; advances index past it.
char32_t decodeUtf8(std::string_view text, size_t& index) {
  // Needs index inside the text. At least this byte is consumed, so the loop in newJavaString
  // always ends.
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t point = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    point = lead & 0x07;
  } else {
    return Replacement;
  }
  for (int i = 0; i < length; ++i) {
    if (index >= text.size()) return Replacement;
    const auto next = static_cast<unsigned char>(text[index]);
    // The byte that breaks the sequence is not consumed but decoded next on its own: C3 41 gives
    // U+FFFD and then A.
    if ((next & 0xC0) != 0x80) return Replacement;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
    point = (point << 6) | (next & 0x3F);
    ++index;
  }
  // Overlong forms, surrogates and points beyond Unicode are malformed.
  constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
  if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return Replacement;
  return point;
}

}  // namespace

jstring newJavaString(JNIEnv* env, std::string_view text) {
  std::vector<jchar> units;
  // UTF-16 needs no more units than UTF-8 has bytes, malformed ones included, so the vector never
  // regrows.
  units.reserve(text.size());
  for (size_t index = 0; index < text.size();) {
    const char32_t point = decodeUtf8(text, index);
    if (point >= 0x10000) {
      // A surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D and whose
      // lower ten give DE00.
      units.push_back(static_cast<jchar>(0xD800 + ((point - 0x10000) >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<jchar>(point));
    }
  }
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string readJavaString(JNIEnv* env, jstring text) {
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<size_t>(length));
  env->GetStringRegion(text, 0, length, units.data());
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    // The bound is checked before the next unit is read, so a high surrogate at the very end falls
    // through to the branch for unpaired ones.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, Replacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace engine
