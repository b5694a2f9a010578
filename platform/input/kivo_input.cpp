// The platform input's copy of the native controller state and its queries.
#include "platform/input/kivo_input.h"

#include <array>
#include <mutex>
#include <vector>

#include "engine/log.h"
#include "platform/input/kivo_sdk_statics.h"
#include "platform/input/ndk_wrapper.h"
#include "platform/input/tolva_kendro_keyboard.h"

namespace KivoSDK {
namespace {

constexpr int PLAYER_COUNT = 4;

// Sticks (0, 1, 11, 14) and triggers (17, 18), in reading order.
constexpr std::array<int, 6> POLLED_AXES = {0, 1, 11, 14, 17, 18};

// P, M, H, W, L1, R1, L3, R3, D-pad up, down, right, left, menu, in reading order.
constexpr std::array<int, 13> POLLED_BUTTONS = {96, 99, 100, 97, 102, 103, 106,
                                                107, 19, 20, 22, 21, 82};

using Key = TolvaKendroKeyboard;
constexpr std::array<int, 76> KEYBOARD_KEYS = {
    Key::A,          Key::B,          Key::C,           Key::D,          Key::E,
    Key::F,          Key::G,          Key::H,           Key::I,          Key::J,
    Key::K,          Key::L,          Key::M,           Key::N,          Key::O,
    Key::P,          Key::Q,          Key::R,           Key::S,          Key::T,
    Key::U,          Key::V,          Key::W,           Key::X,          Key::Y,
    Key::Z,          Key::ALT,        Key::BACK,        Key::BACK_SLASH, Key::BACK_SPACE,
    Key::CAPLOCK,    Key::COLON,      Key::COMMA,       Key::DELETE,     Key::DOWN_ARROW,
    Key::ENTER,      Key::EQUAL,      Key::ESCAPE,      Key::FORWARD_SLASH,
    Key::FUNCTION_1, Key::FUNCTION_2, Key::FUNCTION_3,  Key::FUNCTION_4, Key::FUNCTION_5,
    Key::FUNCTION_6, Key::FUNCTION_7, Key::FUNCTION_8,  Key::FUNCTION_9, Key::FUNCTION_10,
    Key::FUNCTION_11, Key::FUNCTION_12, Key::INSERT,    Key::LEFT_ARROW, Key::LEFT_BRACKET,
    Key::LEFT_CONTROL, Key::LEFT_SHIFT, Key::MINUS,     Key::NUMBER_1,   Key::NUMBER_2,
    Key::NUMBER_3,   Key::NUMBER_4,   Key::NUMBER_5,    Key::NUMBER_6,   Key::NUMBER_7,
    Key::NUMBER_8,   Key::NUMBER_9,   Key::NUMBER_0,    Key::PERIOD,     Key::PLUS,
    Key::QUOTE,      Key::RIGHT_ARROW, Key::RIGHT_BRACKET, Key::RIGHT_SHIFT, Key::SPACE,
    Key::TILDA,      Key::UP_ARROW,
};

}  // namespace

// One map per player in each list. Entries appear at the first refresh and are
// only overwritten after that, so later refreshes allocate nothing.
struct KivoInput::States {
  std::mutex m_lockObject;
  std::vector<AxisMap> m_axisStates;
  std::vector<ButtonMap> m_buttonStates;
  std::vector<ButtonMap> m_buttonDownStates;
  std::vector<ButtonMap> m_buttonUpStates;

  States() {
    for (int player = 0; player < PLAYER_COUNT; ++player) {
      m_axisStates.emplace_back();
      m_buttonStates.emplace_back();
      m_buttonDownStates.emplace_back();
      m_buttonUpStates.emplace_back();
    }
  }
};

KivoInput::States& KivoInput::states() {
  static States instance;
  return instance;
}

void KivoInput::UpdateInputFrame() {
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
  std::lock_guard lock(states().m_lockObject);
  const auto entry = map.find(axis);
  return entry != map.end() ? entry->second : 0.0f;
}

bool KivoInput::GetState(int button, const ButtonMap& map) {
  std::lock_guard lock(states().m_lockObject);
  const auto entry = map.find(button);
  return entry != map.end() && entry->second;
}

namespace {

// The player's map, or none for an index outside the list. The list never
// changes its length, so this check takes no lock.
template <class Map>
const Map* playerMap(const std::vector<Map>& list, int playerNum) {
  if (playerNum < 0 || static_cast<size_t>(playerNum) >= list.size()) return nullptr;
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
  return static_cast<size_t>(playerNum) < names.size() &&
         names[static_cast<size_t>(playerNum)].has_value();
}

int KivoInput::GetKendroMouseInfo(int index) { return NdkWrapper::getKendroMouseInfo(index); }

void KivoInput::debugKivoController(int deviceId, int button) {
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
