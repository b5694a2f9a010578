// UTF-8 writing of code points, shared by the GUI's text fields, the Java
// text conversions and the host's recordings of typed characters.
#pragma once

#include <string>

namespace engine {

void appendUtf8(std::string& text, char32_t codepoint);

}  // namespace engine
