// KivoInput's static set-up with platform detection, its settings and the
// slot information queries.
#include "controllers/kivo_input.h"

#include "engine/engine.h"

// Reads the running platform once and keeps the settings and slot lookups that the rest of the
// class shares. The state lives in the one object behind fields(), built on first use, so the
// engine must be current by then. Setters store their values as given, and queries pick them up on
// their next call. Players count from 1 and slots from 0, so a lookup subtracts one, which turns
// None into -1 and fails the range check.
KivoInput::Fields::Fields() {
  switch (engine::Engine::current().screen().platform()) {
    case engine::RuntimePlatform::Windows: platform = Platform::Windows; break;
    case engine::RuntimePlatform::IOS: platform = Platform::iOS; break;
    case engine::RuntimePlatform::Android: platform = Platform::Android; break;
    // The macOS table also serves platforms without one of their own (Linux).
    case engine::RuntimePlatform::MacOS:
    case engine::RuntimePlatform::Linux: break;
  }
  mapTypes.fill(KivoMapType::None);
}

void KivoInput::SetContinuousScanning(bool active) { fields().scanContinuously = active; }

void KivoInput::SetPlugCheckInterval(float seconds) { fields().plugCheckInterval = seconds; }

void KivoInput::SetSinglePlayerSecure(bool secure) { fields().secureSinglePlayerMap = secure; }

void KivoInput::SetDeadzone(DeadzoneType type, float radius) {
  fields().deadzoneType = type;
  fields().deadzoneRadius = radius;
}

void KivoInput::SetTriggerThreshold(float threshold) { fields().triggerThreshold = threshold; }

// Clearing the down states makes a trigger or D-pad direction that still reads as held count as a
// new press at the next scan.
void KivoInput::ResetInput() {
  engine::Engine::current().input().resetInputAxes();
  for (auto& slot : fields().playerControllers) {
    if (slot) slot->resetControllerCache();
  }
}

bool KivoInput::GetControllerConnection() {
  const auto& names = fields().controllerNames;
  // An unset list and an empty one both mean no connection.
  return names && !names->empty();
}

std::string KivoInput::GetControllerName(KivoPlayer player) {
  const Fields& f = fields();
  const int index = static_cast<int>(player) - 1;
  if (f.controllerNames && index >= 0 && index < f.controllerCount) return (*f.controllerNames)[index];
  return "No controller found!";
}

KivoMapType KivoInput::GetControllerType(KivoPlayer player) {
  const Fields& f = fields();
  const int index = static_cast<int>(player) - 1;
  if (f.controllerCount == 0 || index < 0 || index >= playersMax) return KivoMapType::None;
  return f.mapTypes[index];
}

KivoInput::PlayerController* KivoInput::connectedSlot(KivoPlayer player) {
  Fields& f = fields();
  const int index = static_cast<int>(player) - 1;
  if (f.controllerCount == 0 || index < 0 || index >= f.controllerCount) return nullptr;
  auto& slot = f.playerControllers[index];
  // Points into the static slot array, so it must not be kept once the slot is emptied or
  // refilled.
  return slot ? &*slot : nullptr;
}
