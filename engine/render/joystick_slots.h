// Which engine joystick number each connected device has: a new device takes
// the first slot left empty by one that went, else a new slot at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

class JoystickSlots {
 public:
  // The device's slot (0 based: engine joystick slot + 1).
  int add(int32_t deviceId, std::string name);
  // The slot the device had, now empty; none for a device never added.
  std::optional<int> remove(int32_t deviceId);
  std::optional<int> slotOf(int32_t deviceId) const;
  // For EngineInput::setJoystickNames: empty names for empty slots.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<int32_t>> devices_;  // per slot
};

}  // namespace engine::render
