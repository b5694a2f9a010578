// The per-frame update: checks the attached joysticks at an interval, assigns
// and maps the player slots, scans the events, and finds player 1's joystick.
#include <algorithm>

#include "controllers/kivo_input.h"
#include "engine/engine.h"

// Keeps the player slots in step with the attached joysticks, once per call. At an interval it
// reads the joystick names, finds a layout for each and maps the slots whose layout changed; on
// every call it may also scan the slots and probe for the joystick that player 1 is really using.
// The slots, map types and count are shared through fields(), and the plug check must come first
// because the later steps use the slots it fills.
void KivoInput::UpdateControllers() {
  Fields& f = fields();
  engine::Engine& running = engine::Engine::current();
  const auto now = static_cast<float>(running.clock().time());

  // A negative last time forces a check at once. Otherwise the interval must be exceeded: with an
  // interval of 3, a check at 10 is followed by none at 13 but by one at 13.5.
  if (now - f.lastPlugCheckTime > f.plugCheckInterval || f.lastPlugCheckTime < 0.0f) {
    f.lastPlugCheckTime = now;
    // There are ten slots: joysticks past the tenth are not ours to map.
    const auto& names = running.input().joystickNames();
    const auto kept = std::min<std::size_t>(names.size(), playersMax);
    f.controllerNames.emplace(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(kept));
    f.controllerCount = static_cast<int>(kept);

    for (int index = 0; index < f.controllerCount; ++index) {
      // Also stores the type in mapTypes, even when the slot below is left as it is.
      const KivoMapType type = findMapType(index, (*f.controllerNames)[index]);
      auto& slot = f.playerControllers[index];
      const auto player = static_cast<KivoPlayer>(index + 1);
      // An unchanged layout keeps its mapping, so a steady pad is not remapped and the input axes
      // are not reset at each check.
      if (slot && slot->checkMapType(type)) continue;
      if (slot) {
        slot->setController(player, type);
      } else {
        slot.emplace(player, type);
      }
      mapController(*slot);
      running.input().resetInputAxes();
    }
    // With two joysticks, indices 2 to 9 are set to None; the slot objects themselves are kept.
    for (int index = f.controllerCount; index < playersMax; ++index) f.mapTypes[index] = KivoMapType::None;
  }

  if (f.scanContinuously) {
    // Dereferences without a test: the plug check has filled every slot below controllerCount.
    for (int index = 0; index < f.controllerCount; ++index) f.playerControllers[index]->scanController();
  }

  auto& first = f.playerControllers[0];
  if (f.secureSinglePlayerMap && first && !first->mapConfirmed) first->mapConfirmed = SwitchSinglePlayerMap();
}

// Points slot 0 at joystick 1, 2 and so on until one shows input, and leaves it mapped there. If
// only joystick 3 has a button held, the first two passes find nothing and the third returns true.
bool KivoInput::SwitchSinglePlayerMap() {
  static constexpr KivoAxis probedAxes[] = {KivoAxis::LX, KivoAxis::LY, KivoAxis::RX, KivoAxis::RY,
                                            KivoAxis::DX, KivoAxis::DY, KivoAxis::LT, KivoAxis::RT};
  static constexpr KivoButton probedButtons[] = {KivoButton::P,  KivoButton::M,     KivoButton::H,
                                                 KivoButton::W,  KivoButton::LB,    KivoButton::RB,
                                                 KivoButton::L3, KivoButton::R3,    KivoButton::START,
                                                 KivoButton::SELECT, KivoButton::SYSTEM};
  Fields& f = fields();
  auto& first = f.playerControllers[0];
  if (!first) return false;
  for (int joystick = 1; joystick <= playersMax; ++joystick) {
    // Only the joystick number changes; the layout stays the one found for the first name.
    first->setController(static_cast<KivoPlayer>(joystick), f.mapTypes[0]);
    mapController(*first);
    // Reads as player 1, whose slot was just remapped, so the values come from the joystick being
    // tried.
    for (const KivoAxis axis : probedAxes) {
      if (GetAxis(axis, KivoPlayer::P01) != 0.0f) return true;
    }
    for (const KivoButton button : probedButtons) {
      if (GetButton(button, KivoPlayer::P01)) return true;
    }
  }
  // False leaves mapConfirmed unset, so the update probes again on its next call while the option
  // is on.
  return false;
}
