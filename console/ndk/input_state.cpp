// The library's device, keyboard and mouse state.
#include "console/ndk/input_state.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kivo_ndk {

// Holds what the devices, the keyboard and the mouse report, and lets the copies of the library in
// one process share one such state. Writers change it under mutex_. A key change lands first in
// the device's or keyboard's own sets, then publish merges that word into answered_, where device
// 0 also carries the keyboard. Down and up bits stay until cleared, so a tap between two clearings
// leaves both.
void InputState::KeyBits::set(int key, bool value) {
  std::atomic<uint64_t>& word = words_[static_cast<size_t>(key) / 64];
  const uint64_t bit = uint64_t{1} << (key % 64);
  // The load and the store are separate steps, so two writers at once could lose a bit; the
  // callers hold mutex_. Key 97 is bit 33 of word 1.
  const uint64_t before = word.load(std::memory_order_relaxed);
  word.store(value ? before | bit : before & ~bit, std::memory_order_release);
}

void InputState::KeyBits::clear() {
  for (std::atomic<uint64_t>& word : words_) word.store(0, std::memory_order_release);
}

bool InputState::Keys::press(int key) {
  if (held.test(key)) return false;
  held.set(key, true);
  down.set(key, true);
  return true;
}

bool InputState::Keys::release(int key) {
  if (!held.test(key)) return false;
  held.set(key, false);
  up.set(key, true);
  return true;
}

// Needs mutex_ held. Rebuilds one word from both sources instead of changing a bit: if device 0
// and the keyboard both hold a key, releasing one leaves it held in answered_ through the other.
void InputState::publish(int device, int word) {
  for (KeySet set : {&Keys::held, &Keys::down, &Keys::up}) {
    const uint64_t keyboard = device == 0 ? (keyboard_.*set).word(word) : 0;
    (answered_[device].*set).setWord(word, (devices_[device].keys.*set).word(word) | keyboard);
  }
}

void InputState::publishAll(int device) {
  for (int word = 0; word < KeyBits::WordCount; ++word) publish(device, word);
}

// Only calls that changed a key move these times; repeats, detach and the clearing methods leave
// them.
std::optional<std::chrono::steady_clock::time_point> InputState::lastKeyTransition(bool down) const {
  std::lock_guard lock(mutex_);
  return down ? lastDown_ : lastUp_;
}

int InputState::deviceName(int device, char* buffer, int capacity) const {
  if (!validDevice(device)) return -1;
  std::lock_guard lock(mutex_);
  const Device& d = devices_[device];
  if (!d.attached.load(std::memory_order_relaxed)) return -1;
  if (buffer != nullptr && capacity > 0) {
    // One byte is kept for the terminator, while the full length is returned: "Keyboard" with
    // capacity 5 copies "Keyb" and answers 8, so a caller can tell it was cut.
    const int copied = std::min(d.nameLength, capacity - 1);
    std::memcpy(buffer, d.name.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
  }
  return d.nameLength;
}

void InputState::clearTransitions() {
  std::lock_guard lock(mutex_);
  for (Device& d : devices_) {
    d.keys.down.clear();
    d.keys.up.clear();
  }
  keyboard_.down.clear();
  keyboard_.up.clear();
  // The sources and answered_ must be cleared together: a bit left in a source would come back
  // with the next publish of its word.
  for (Keys& answered : answered_) {
    answered.down.clear();
    answered.up.clear();
  }
}

void InputState::clearAxes() {
  std::lock_guard lock(mutex_);
  for (Device& d : devices_) {
    for (std::atomic<float>& value : d.axes) value.store(0.0f, std::memory_order_release);
  }
}

// Drops held keys without recording a release: a later keyUp for one changes nothing, and the next
// keyDown counts as a new press.
void InputState::clearButtons() {
  std::lock_guard lock(mutex_);
  for (Device& d : devices_) d.keys.held.clear();
  keyboard_.held.clear();
  for (Keys& answered : answered_) answered.held.clear();
}

bool InputState::attach(int device, std::string_view name) {
  if (!validDevice(device)) return false;
  std::lock_guard lock(mutex_);
  Device& d = devices_[device];
  // Cut before comparing, so attaching the same overlong name again still counts as no change.
  const int length = static_cast<int>(std::min(name.size(), d.name.size()));
  if (d.attached && d.nameLength == length && std::equal(name.begin(), name.begin() + length, d.name.begin())) {
    return false;
  }
  d.attached.store(true, std::memory_order_release);
  d.nameLength = length;
  std::copy_n(name.data(), d.nameLength, d.name.begin());
  return true;
}

bool InputState::detach(int device) {
  if (!validDevice(device)) return false;
  std::lock_guard lock(mutex_);
  Device& d = devices_[device];
  // A device that is not attached holds nothing: feeding it was ignored.
  if (!d.attached.load(std::memory_order_relaxed)) return false;
  // Readers see it gone first, then its values cleared behind it.
  d.attached.store(false, std::memory_order_release);
  d.name.fill('\0');
  d.nameLength = 0;
  for (std::atomic<float>& value : d.axes) value.store(0.0f, std::memory_order_release);
  d.keys.held.clear();
  d.keys.down.clear();
  d.keys.up.clear();
  // Rebuilt from the emptied sets rather than zeroed, so device 0 keeps answering the keyboard's
  // keys.
  publishAll(device);
  return true;
}

// Call with mutex_ held and keep it while using the pointer, or a detach could come in between.
InputState::Device* InputState::attachedDevice(int device) {
  if (!validDevice(device) || !devices_[device].attached.load(std::memory_order_relaxed)) return nullptr;
  return &devices_[device];
}

// False means refused, with nothing stored; an accepted value equal to the old one gives true with
// changed false. Values outside -1 to 1 are refused, not clamped.
bool InputState::setAxis(int device, int axis, float value, bool& changed) {
  changed = false;
  // A non-finite value would stay in every reader's state for the rest of the run.
  if (axis < 0 || axis >= AxisCount || !std::isfinite(value) || value < -1.0f || value > 1.0f) return false;
  std::lock_guard lock(mutex_);
  Device* d = attachedDevice(device);
  if (d == nullptr) return false;
  changed = d->axes[axis].load(std::memory_order_relaxed) != value;
  d->axes[axis].store(value, std::memory_order_release);
  return true;
}

bool InputState::keyDown(int device, int key) {
  if (!validKey(key)) return false;
  std::lock_guard lock(mutex_);
  Device* d = attachedDevice(device);
  const bool changed = d != nullptr && d->keys.press(key);
  if (changed) {
    publish(device, key / 64);
    lastDown_ = std::chrono::steady_clock::now();
  }
  return changed;
}

bool InputState::keyUp(int device, int key) {
  if (!validKey(key)) return false;
  std::lock_guard lock(mutex_);
  Device* d = attachedDevice(device);
  const bool changed = d != nullptr && d->keys.release(key);
  if (changed) {
    publish(device, key / 64);
    lastUp_ = std::chrono::steady_clock::now();
  }
  return changed;
}

// Needs no attached device; the key still goes into device 0's answered keys.
bool InputState::keyboardKeyDown(int key) {
  if (!validKey(key)) return false;
  std::lock_guard lock(mutex_);
  const bool changed = keyboard_.press(key);
  if (changed) {
    publish(0, key / 64);
    lastDown_ = std::chrono::steady_clock::now();
  }
  return changed;
}

bool InputState::keyboardKeyUp(int key) {
  if (!validKey(key)) return false;
  std::lock_guard lock(mutex_);
  const bool changed = keyboard_.release(key);
  if (changed) {
    publish(0, key / 64);
    lastUp_ = std::chrono::steady_clock::now();
  }
  return changed;
}

bool InputState::setMouseWord(int index, int32_t value) {
  if (index < 0 || index >= MouseWordCount) return false;
  std::lock_guard lock(mutex_);
  if (mouse_[index].load(std::memory_order_relaxed) == value) return false;
  mouse_[index].store(value, std::memory_order_release);
  return true;
}

namespace {

InputState& ownState() {
  static InputState state;
  return state;
}

// Must match the name of the exported function at the end, since dlsym finds it by this string.
constexpr const char* StateAccessor = "kivo_ndk_process_state_v2";
using Accessor = void* (*)(const InputState::Layout*, uint32_t);

// The accessor of the first loaded object that has one, or null.
int findAccessor(dl_phdr_info* info, size_t, void* found) {
  if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;  // the program itself
  // RTLD_NOLOAD yields a handle only for an object already loaded, so the search brings in nothing
  // new.
  void* object = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
  if (object == nullptr) return 0;
  void* symbol = dlsym(object, StateAccessor);
  dlclose(object);  // only the reference taken above; the object stays loaded
  if (symbol == nullptr) return 0;
  *static_cast<Accessor*>(found) = reinterpret_cast<Accessor>(symbol);
  return 1;
}

InputState* firstCopysState() {
  Accessor accessor = nullptr;
  dl_iterate_phdr(findAccessor, &accessor);
  // A copy built with another layout answers null and each keeps its own.
  const InputState::Layout layout = ownState().layout();
  void* state = accessor != nullptr ? accessor(&layout, sizeof layout) : nullptr;
  return state != nullptr ? static_cast<InputState*>(state) : &ownState();
}

}  // namespace

InputState& resolveSharedState() {
  // The search runs once; copies loaded later do not change the answer.
  static InputState* const state = firstCopysState();
  resolvedSharedState.store(state, std::memory_order_release);
  return *state;
}

}  // namespace kivo_ndk

// Found by name by the other copies of the library; the layout check, field
// by field, keeps a copy of another build from reading this state as its own.
extern "C" __attribute__((visibility("default"))) void* kivo_ndk_process_state_v2(
    const kivo_ndk::InputState::Layout* layout, uint32_t layoutBytes) {
  // Uses ownState, not resolveSharedState: this can run while this same copy is resolving, and
  // would then re-enter that unfinished static initialisation.
  kivo_ndk::InputState& state = kivo_ndk::ownState();
  // The size is compared first, so a layout of another size is not read.
  return layoutBytes == sizeof *layout && *layout == state.layout() ? &state : nullptr;
}
