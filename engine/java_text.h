// Texts between the system (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use
// a modified UTF-8 that mangles characters beyond the first 65,536 and refuses
// malformed bytes, so texts cross through UTF-16 instead.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

// A new Java string (a local reference) holding the text; malformed UTF-8
// bytes become U+FFFD. Null only when Java is out of memory (pending exception).
jstring newJavaString(JNIEnv* env, std::string_view text);

// The text of a Java string as UTF-8; unpaired surrogates become U+FFFD.
std::string readJavaString(JNIEnv* env, jstring text);

}  // namespace engine
