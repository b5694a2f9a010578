// The end of a test case that ran the console's plugin: its services stop and
// a start-up still pending is dropped, as at the game's exit, so nothing of
// the case reaches the next one in the process.
#pragma once

#include "engine/system_call.h"
#include "platform/kivo_engine_plugin.h"

namespace kivo::testing {

inline void shutDownPlugin() {
  engine::SystemCall call;
  tv::kivo::sdk::KivoEnginePlugin::shutdown();
}

}  // namespace kivo::testing
