// One to four bytes per code point.
#include "engine/utf8.h"

namespace engine {

// Appends one code point to the text in the shortest form that holds it: the lead byte carries the
// top bits and each byte after it six more.
void appendUtf8(std::string& text, char32_t codepoint) {
  if (codepoint < 0x80) {
    text.push_back(static_cast<char>(codepoint));
  } else if (codepoint < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
    text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
  } else if (codepoint < 0x10000) {
    // U+20AC becomes E2 82 AC: the top four bits are 2, the middle six 2 and the low six 0x2C.
    text.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
    text.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
    text.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
  }
}

}  // namespace engine
