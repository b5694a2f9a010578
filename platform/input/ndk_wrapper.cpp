// Binding of the native input library: the library is opened once it is first
// needed, each entry point is looked up at its first call and kept from then on.
#include "platform/input/ndk_wrapper.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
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

template <class Function>
class EntryPoint {
 public:
  explicit constexpr EntryPoint(const char* name) : name_(name) {}

  Function get() {
    Function function = function_.load(std::memory_order_acquire);
    return function != nullptr ? function : bind();
  }

 private:
  Function bind() {
    std::lock_guard lock(bindMutex);
    if (Function function = function_.load(std::memory_order_relaxed)) return function;
    void* symbol = dlsym(openLibrary(), name_);
    if (symbol == nullptr) {
      throw NdkBindError("entry point " + std::string(name_) +
                         " not found in the native input library");
    }
    auto function = reinterpret_cast<Function>(symbol);
    function_.store(function, std::memory_order_release);
    return function;
  }

  const char* name_;
  std::atomic<Function> function_{nullptr};
};

constinit EntryPoint<float (*)(int32_t, int32_t)> getAxisEntry{"getAxis"};
constinit EntryPoint<int32_t (*)(int32_t, int32_t)> isPressedEntry{"isPressed"};
constinit EntryPoint<int32_t (*)(int32_t, int32_t)> isPressedDownEntry{"isPressedDown"};
constinit EntryPoint<int32_t (*)(int32_t, int32_t)> isPressedUpEntry{"isPressedUp"};
constinit EntryPoint<void (*)()> clearButtonStatesEntry{"clearButtonStates"};
constinit EntryPoint<void (*)()> clearAxesEntry{"clearAxes"};
constinit EntryPoint<void (*)()> clearButtonsEntry{"clearButtons"};
constinit EntryPoint<int32_t (*)(int32_t)> getKendroMouseInfoEntry{"getKendroMouseInfo"};

}  // namespace

float NdkWrapper::getAxis(int deviceId, int axis) { return getAxisEntry.get()(deviceId, axis); }

bool NdkWrapper::isPressed(int deviceId, int keyCode) {
  return isPressedEntry.get()(deviceId, keyCode) != 0;
}

bool NdkWrapper::isPressedDown(int deviceId, int keyCode) {
  return isPressedDownEntry.get()(deviceId, keyCode) != 0;
}

bool NdkWrapper::isPressedUp(int deviceId, int keyCode) {
  return isPressedUpEntry.get()(deviceId, keyCode) != 0;
}

void NdkWrapper::clearButtonStates() { clearButtonStatesEntry.get()(); }

void NdkWrapper::clearAxes() { clearAxesEntry.get()(); }

void NdkWrapper::clearButtons() { clearButtonsEntry.get()(); }

int NdkWrapper::getKendroMouseInfo(int index) { return getKendroMouseInfoEntry.get()(index); }

}  // namespace KivoSDK
