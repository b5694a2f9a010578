// The platform input's copy of the native controller state and its queries.
#include "platform/input/kivo_input.h"

#include <array>
#include <mutex>
#include <span>

#include "engine/log.h"
#include "platform/input/kivo_sdk_statics.h"
#include "platform/input/ndk_wrapper.h"
#include "platform/input/polled_codes.h"

namespace KivoSDK {
namespace {

// Keeps a per-player copy of the native axes and buttons and answers queries from it.
// UpdateInputFrame fills four lists under one mutex: axes, and held, pressed-down and released
// buttons. A query picks the player's map without the lock, then GetState checks the code and
// reads one entry under it. Because the mutex is not recursive, nothing that runs inside the
// refresh may call a query. The connection test, the mouse information and the clear calls bypass
// this copy.
constexpr int PLAYER_COUNT = 4;

// Evaluated at compile time by the assertions below. The limit itself fails: with 19, code 18
// passes and 19 does not.
constexpr bool allBelow(std::span<const int> codes, int limit) {
  for (int code : codes) {
    if (code < 0 || code >= limit) return false;
  }
  return true;
}

}  // namespace

// One map per player in each list, all of fixed size: a refresh writes a few
// hundred entries in place and allocates nothing.
struct KivoInput::States {
  // The refresh indexes the arrays by code without a range check, so a polled code outside them
  // must stop the build.
  static_assert(allBelow(POLLED_AXES, AXIS_CODE_LIMIT));
  static_assert(allBelow(POLLED_BUTTONS, BUTTON_CODE_LIMIT));
  static_assert(allBelow(KEYBOARD_KEYS, BUTTON_CODE_LIMIT));

  std::mutex m_lockObject;
  // Value-initialised, so queries made before the first refresh read 0 and false.
  std::array<AxisMap, PLAYER_COUNT> m_axisStates{};
  std::array<ButtonMap, PLAYER_COUNT> m_buttonStates{};
  std::array<ButtonMap, PLAYER_COUNT> m_buttonDownStates{};
  std::array<ButtonMap, PLAYER_COUNT> m_buttonUpStates{};
};

KivoInput::States& KivoInput::states() {
  // Built on the first call; the language guarantees a single construction even if several threads
  // arrive together.
  static States instance;
  return instance;
}

void KivoInput::UpdateInputFrame() {
  // Leaves before the lock and the native calls; the stored values stay as the last refresh left
  // them.
  if (s_useDefaultInput) return;
  States& s = states();
  std::lock_guard lock(s.m_lockObject);
  // Each native answer is taken before its entry is written, so a failing call
  // adds nothing.
  for (int device = 0; device < PLAYER_COUNT; ++device) {
    for (int code : POLLED_AXES) s.m_axisStates[device][code] = NdkWrapper::getAxis(device, code);
    for (int code : POLLED_BUTTONS) {
      s.m_buttonStates[device][code] = NdkWrapper::isPressed(device, code);
    }
    for (int code : POLLED_BUTTONS) {
      s.m_buttonDownStates[device][code] = NdkWrapper::isPressedDown(device, code);
    }
    for (int code : POLLED_BUTTONS) {
      s.m_buttonUpStates[device][code] = NdkWrapper::isPressedUp(device, code);
    }
  }
  // Must come after the loops, whose player 0 entries it overwrites for the keyboard codes, and
  // inside the lock, which it does not take itself.
  UpdateTolvaKendroKeyboard();
}

// The arrow keys share codes 19 … 22 with the D-pad, so for player 0 the
// keyboard's answers replace the controller's.
void KivoInput::UpdateTolvaKendroKeyboard() {
  States& s = states();
  for (int code : KEYBOARD_KEYS) {
    s.m_buttonStates[0][code] = NdkWrapper::isPressed(0, code);
    s.m_buttonDownStates[0][code] = NdkWrapper::isPressedDown(0, code);
    s.m_buttonUpStates[0][code] = NdkWrapper::isPressedUp(0, code);
  }
}

void KivoInput::ClearButtonStates() { NdkWrapper::clearButtonStates(); }

void KivoInput::ClearAxes() { NdkWrapper::clearAxes(); }

void KivoInput::ClearButtons() { NdkWrapper::clearButtons(); }

float KivoInput::GetState(int axis, const AxisMap& map) {
  // operator[] checks nothing, so an axis of 19 or -1 has to be answered with 0 here.
  if (axis < 0 || axis >= AXIS_CODE_LIMIT) return 0.0f;
  std::lock_guard lock(states().m_lockObject);
  return map[static_cast<size_t>(axis)];
}

bool KivoInput::GetState(int button, const ButtonMap& map) {
  if (button < 0 || button >= BUTTON_CODE_LIMIT) return false;
  // The caller passed only a reference; the entry itself is first read here, under the lock.
  std::lock_guard lock(states().m_lockObject);
  return map[static_cast<size_t>(button)];
}

namespace {

// The player's map, or none for an index outside the list. The list never
// changes its length, so this check takes no lock.
template <class Map>
const Map* playerMap(const std::array<Map, PLAYER_COUNT>& list, int playerNum) {
  if (playerNum < 0 || playerNum >= PLAYER_COUNT) return nullptr;
  return &list[static_cast<size_t>(playerNum)];
}

}  // namespace

float KivoInput::GetAxis(int playerNum, int axis) {
  const AxisMap* map = playerMap(states().m_axisStates, playerNum);
  return map != nullptr ? GetState(axis, *map) : 0.0f;
}

float KivoInput::GetAxisRaw(int playerNum, int axis) { return GetAxis(playerNum, axis); }

bool KivoInput::GetButton(int playerNum, int button) {
  const ButtonMap* map = playerMap(states().m_buttonStates, playerNum);
  return map != nullptr && GetState(button, *map);
}

bool KivoInput::GetButtonDown(int playerNum, int button) {
  const ButtonMap* map = playerMap(states().m_buttonDownStates, playerNum);
  return map != nullptr && GetState(button, *map);
}

bool KivoInput::GetButtonUp(int playerNum, int button) {
  const ButtonMap* map = playerMap(states().m_buttonUpStates, playerNum);
  return map != nullptr && GetState(button, *map);
}

bool KivoInput::GetButton(int button) {
  for (int player = 0; player < PLAYER_COUNT; ++player) {
    // Each query locks and unlocks by itself, so a refresh may fall between two players. Holding
    // the lock around this loop would lock the mutex twice.
    if (GetButton(player, button)) return true;
  }
  return false;
}

bool KivoInput::GetButtonDown(int button) {
  for (int player = 0; player < PLAYER_COUNT; ++player) {
    if (GetButtonDown(player, button)) return true;
  }
  return false;
}

bool KivoInput::GetButtonUp(int button) {
  for (int player = 0; player < PLAYER_COUNT; ++player) {
    if (GetButtonUp(player, button)) return true;
  }
  return false;
}

bool KivoInput::IsControllerConnected(int playerNum) {
  if (playerNum < 0 || !Joysticks.has_value()) return false;
  const auto& names = *Joysticks;
  // The size test guards the index: with two names listed, player 3 counts as not connected.
  return static_cast<size_t>(playerNum) < names.size() &&
         names[static_cast<size_t>(playerNum)].has_value();
}

int KivoInput::GetKendroMouseInfo(int index) { return NdkWrapper::getKendroMouseInfo(index); }

void KivoInput::debugKivoController(int deviceId, int button) {
  // Tests the stored transitions, so a second call before the next refresh logs the same press
  // again.
  if (GetButtonDown(deviceId, button)) {
    engine::Log::info("Device={0} GetButtonDown: {1}", deviceId, button);
  }
  if (GetButtonUp(deviceId, button)) {
    engine::Log::info("Device={0} GetButtonUp: {1}", deviceId, button);
  }
}

void KivoInput::debugKivoController(int deviceId) {
  for (int button : POLLED_BUTTONS) debugKivoController(deviceId, button);
}

}  // namespace KivoSDK
