// The process's system-call frames.
#include "engine/system_call.h"

namespace engine {

void installSystemCallFrames(SystemCallFrames* frames) { detail::installedFrames = frames; }

}  // namespace engine
