// The native methods of the console's Java side that the host answers: the
// class tv.kivo.console.ConsoleHost.
#pragma once

#include <jni.h>

namespace console::host {

// False (with the Java exception cleared and the reason logged) when the
// class or a method is missing.
bool registerConsoleNatives(JNIEnv* env);

}  // namespace console::host
