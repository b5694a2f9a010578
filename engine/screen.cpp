// Names of the platforms a run can report.
#include "engine/screen.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// One table serves both directions and is scanned from the top: a name must match its row exactly,
// case included, and a platform gives back that row's text.
constexpr std::array<std::pair<std::string_view, RuntimePlatform>, 5> PlatformNames{{
    {"android", RuntimePlatform::Android},
    {"ios", RuntimePlatform::IOS},
    {"windows", RuntimePlatform::Windows},
    {"macos", RuntimePlatform::MacOS},
    {"linux", RuntimePlatform::Linux},
}};
}  // namespace

bool parseRuntimePlatform(std::string_view name, RuntimePlatform& platform) {
  for (const auto& [text, value] : PlatformNames) {
    if (text == name) {
      platform = value;
      return true;
    }
  }
  // The caller's platform keeps its earlier value.
  return false;
}

std::string_view runtimePlatformName(RuntimePlatform platform) {
  for (const auto& [text, value] : PlatformNames) {
    if (value == platform) return text;
  }
  // Reached only by a value without a row, such as a number cast to the enum.
  return "android";
}

}  // namespace engine
