// Slots of joystick devices.
#include "engine/render/joystick_slots.h"

#include <algorithm>

namespace engine::render {

// Gives each device the lowest free index in two parallel vectors and finds it again by linear
// search. Removal empties a slot without erasing it, so the other devices keep their numbers.
// Adding a known device returns its slot and keeps the old name.
int JoystickSlots::add(int32_t deviceId, std::string name) {
  if (const auto existing = slotOf(deviceId)) return *existing;
  const auto free = std::find(devices_.begin(), devices_.end(), std::nullopt);
  // Taken before the vectors grow, which would invalidate the iterator. With devices 7, none, 9 a
  // new one gets slot 1.
  const auto slot = static_cast<size_t>(free - devices_.begin());
  if (free == devices_.end()) {
    devices_.emplace_back();
    names_.emplace_back();
  }
  devices_[slot] = deviceId;
  names_[slot] = std::move(name);
  return static_cast<int>(slot);
}

std::optional<int> JoystickSlots::remove(int32_t deviceId) {
  const auto slot = slotOf(deviceId);
  if (slot) {
    devices_[static_cast<size_t>(*slot)].reset();
    names_[static_cast<size_t>(*slot)].clear();
  }
  return slot;
}

std::optional<int> JoystickSlots::slotOf(int32_t deviceId) const {
  const auto found = std::find(devices_.begin(), devices_.end(), std::optional<int32_t>(deviceId));
  if (found == devices_.end()) return std::nullopt;
  return static_cast<int>(found - devices_.begin());
}

}  // namespace engine::render
