// Binding of the native input library: the library is opened once it is first
// needed, each entry point is looked up at its first call and kept from then on.
#include "platform/input/ndk_wrapper.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace KivoSDK {
namespace {

static_assert(sizeof(int) == sizeof(int32_t), "the library takes and answers 32-bit ints");

std::mutex bindMutex;
void* library = nullptr;  // guarded by bindMutex; stays open for the process

const char* libraryPath() {
  const char* path = std::getenv(NdkWrapper::LIBRARY_PATH_VARIABLE);
  return path != nullptr && *path != '\0' ? path : NdkWrapper::LIBRARY_NAME;
}

// Caller holds bindMutex.
void* openLibrary() {
  if (library == nullptr) {
    const char* path = libraryPath();
    library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* reason = dlerror();
      throw NdkBindError("cannot load the native input library " + std::string(path) + ": " +
                         (reason != nullptr ? reason : "unknown reason"));
    }
  }
  return library;
}

}  // namespace

void* ndk_binding::bindSymbol(const char* name) {
  std::lock_guard lock(bindMutex);
  void* symbol = dlsym(openLibrary(), name);
  if (symbol == nullptr) {
    throw NdkBindError("entry point " + std::string(name) + " not found in the native input library");
  }
  return symbol;
}

}  // namespace KivoSDK
