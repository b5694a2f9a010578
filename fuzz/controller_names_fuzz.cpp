// Fuzz target: any bytes as the engine's joystick names (one per line, at most
// twelve) and stick values, through the mapping framework's detection, slots
// and queries for every player.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "controllers/kivo_input.h"
#include "engine/engine.h"

namespace {

constexpr size_t MaxNames = 12;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  size_t start = 0;
  while (names.size() < MaxNames && start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  engine.input().setJoystickNames(names);
  // Stick values from the bytes, each within -1 … 1.
  for (size_t i = 0; i < size && i < 80; ++i) {
    engine.input().setJoystickAxis(static_cast<int>(i / 8) + 1, static_cast<int>(i % 8) + 1,
                                   (static_cast<float>(data[i]) - 127.5f) / 127.5f);
  }
  for (int frame = 0; frame < 3; ++frame) {
    // A plug check every frame, so the names are read each time.
    KivoInput::SetPlugCheckInterval(0.0f);
    engine.step(1.0 / 60.0);
    KivoInput::UpdateControllers();
    for (int number = 0; number <= 11; ++number) {
      const auto player = static_cast<KivoPlayer>(number);
      for (int axis = 0; axis <= static_cast<int>(KivoAxis::DY); ++axis) {
        require(std::isfinite(KivoInput::GetAxis(static_cast<KivoAxis>(axis), player)));
      }
      for (int button = 0; button <= static_cast<int>(KivoButton::SYSTEM); ++button) {
        KivoInput::GetButton(static_cast<KivoButton>(button), player);
        KivoInput::GetButtonDown(static_cast<KivoButton>(button), player);
      }
      const float angle = KivoInput::GetJoystickAngle(KivoJoystick::LeftStick, player);
      require(angle == -1.0f || (angle >= 0.0f && angle < 360.0f));
      KivoInput::GetControllerName(player);
      KivoInput::GetControllerType(player);
    }
  }
  return 0;
}
