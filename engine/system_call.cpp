// The process's system-call frames.
#include "engine/system_call.h"

namespace engine {

namespace {
SystemCallFrames* installedFrames = nullptr;
}

void installSystemCallFrames(SystemCallFrames* frames) { installedFrames = frames; }

SystemCallFrames* installedSystemCallFrames() { return installedFrames; }

}  // namespace engine
