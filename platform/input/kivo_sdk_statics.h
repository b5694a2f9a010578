// The two statics of the SDK facade that the platform input reads. The rest of
// KivoSDK joins this namespace from the platform bridge, which sets them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KivoSDK {

// True for good once the engine's default input has been selected.
inline bool s_useDefaultInput = false;

// Device names of native devices 0 … 3 as last polled; an empty entry means no
// device, and the whole array is empty until the first poll.
inline std::optional<std::vector<std::optional<std::string>>> Joysticks;

}  // namespace KivoSDK
