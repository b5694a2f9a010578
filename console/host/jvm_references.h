// Counts of the JNI references the JVM holds as roots right now, for tests
// and soaks that show the bridge leaks none.
#pragma once

#include <cstddef>

namespace console::host {

struct JvmReferenceCounts {
  size_t globals = 0;
  size_t locals = 0;
  bool operator==(const JvmReferenceCounts&) const = default;
};

// Walks the JVM's roots (JVMTI); false when no JVM runs or it refuses.
bool countJvmReferences(JvmReferenceCounts& counts);

}  // namespace console::host
