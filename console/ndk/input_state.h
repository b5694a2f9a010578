// The library's state: axes and keys of devices 0 … 3, the keyboard as part of
// device 0, and the mouse words, so a feeding thread and the reading thread
// may run at once. Writers take one lock; the per-frame reads of single
// values take none (each value is an atomic), since a refresh makes hundreds.
// Fixed tables: nothing allocates per call.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

namespace kivo_ndk {

class InputState {
 public:
  static constexpr int DeviceCount = 4;
  static constexpr int AxisCount = 64;      // Android motion axes run 0 … 47
  static constexpr int KeyCodeCount = 512;  // Android key codes stay below this
  static constexpr int MouseWordCount = 8;
  static constexpr int NameCapacity = 128;  // longer device names are cut

  // Reading side: out-of-range ids, codes and indices answer 0 or false.
  float axis(int device, int axis) const;
  bool pressed(int device, int key) const;
  bool pressedDown(int device, int key) const;
  bool pressedUp(int device, int key) const;
  int32_t mouseWord(int index) const;
  // Copies the attached device's name into BUFFER (cut to CAPACITY, always
  // NUL-terminated when CAPACITY > 0) and answers its length; -1 when no
  // device is attached there.
  int deviceName(int device, char* buffer, int capacity) const;
  void clearTransitions();
  // When a key of any device or the keyboard last went down (or up), on the
  // steady clock; none before the first.
  std::optional<std::chrono::steady_clock::time_point> lastKeyTransition(bool down) const;
  void clearAxes();
  void clearButtons();

  // Feeding side: out-of-range ids, codes and indices are ignored. Each
  // answers whether the state changed, so observers see only real input.
  // Attaching an attached device renames it and keeps its state.
  bool attach(int device, std::string_view name = {});
  bool detach(int device);
  // False when ignored, or refused for a value that is not finite within -1 … 1;
  // CHANGED tells whether an accepted value differs from the one before.
  bool setAxis(int device, int axis, float value, bool& changed);
  bool keyDown(int device, int key);
  bool keyUp(int device, int key);
  bool keyboardKeyDown(int key);
  bool keyboardKeyUp(int key);
  bool setMouseWord(int index, int32_t value);

  // Where each field lies (offset in its enclosing struct, size), for copies
  // of the library that would share one state: two builds with the same size
  // but fields in another order must not read each other's values.
  struct FieldPlace {
    uint32_t offset = 0;
    uint32_t size = 0;
    bool operator==(const FieldPlace&) const = default;
  };
  struct Layout {
    FieldPlace whole, mutex, devices, keyboard, answered, mouse, lastDown, lastUp;
    FieldPlace deviceAttached, deviceName, deviceNameLength, deviceAxes, deviceKeys;
    FieldPlace keysHeld, keysDown, keysUp;
    bool operator==(const Layout&) const = default;
  };
  Layout layout() const;

 private:
  // Bits that readers test without the lock. Writers hold it, so setting one
  // bit never loses another's change to the same word.
  class KeyBits {
   public:
    static constexpr int WordCount = KeyCodeCount / 64;
    bool test(int key) const {
      return (words_[static_cast<size_t>(key) / 64].load(std::memory_order_acquire) >> (key % 64)) & 1;
    }
    uint64_t word(int index) const { return words_[static_cast<size_t>(index)].load(std::memory_order_relaxed); }
    // The caller holds the lock for these.
    void set(int key, bool value);
    void setWord(int index, uint64_t value) {
      words_[static_cast<size_t>(index)].store(value, std::memory_order_release);
    }
    void clear();

   private:
    std::array<std::atomic<uint64_t>, WordCount> words_{};
  };
  struct Keys {
    KeyBits held, down, up;
    // Answer whether the key changed.
    bool press(int key);
    bool release(int key);
  };
  struct Device {
    std::atomic<bool> attached = false;
    std::array<char, NameCapacity> name{};  // read and written under the lock
    int nameLength = 0;
    std::array<std::atomic<float>, AxisCount> axes{};
    Keys keys;
  };
  using KeySet = KeyBits Keys::*;

  static bool validDevice(int device) { return device >= 0 && device < DeviceCount; }
  static bool validKey(int key) { return key >= 0 && key < KeyCodeCount; }
  Device* attachedDevice(int device);  // caller holds the lock
  // Brings one answered word (or every word) of a device up to date with its
  // own keys and, for device 0, the keyboard's; caller holds the lock.
  void publish(int device, int word);
  void publishAll(int device);

  // Taken by every writer, and by the readers of more than one value.
  mutable std::mutex mutex_;
  std::array<Device, DeviceCount> devices_;
  Keys keyboard_;
  // What the key reads answer for each device: its keys while attached (a
  // detached device holds none), with the keyboard's added for device 0. Kept
  // by the writers, so a read is a single word.
  std::array<Keys, DeviceCount> answered_;
  std::array<std::atomic<int32_t>, MouseWordCount> mouse_{};
  std::optional<std::chrono::steady_clock::time_point> lastDown_, lastUp_;
};

// The single-value reads are inline so that each entry point is one function:
// a refresh makes hundreds of them. They take no lock: each answers what its
// value held at some moment during the call, as a locked read would.
inline float InputState::axis(int device, int axis) const {
  if (!validDevice(device) || axis < 0 || axis >= AxisCount) return 0.0f;
  const Device& d = devices_[device];
  return d.attached.load(std::memory_order_acquire) ? d.axes[axis].load(std::memory_order_acquire) : 0.0f;
}

inline bool InputState::pressed(int device, int key) const {
  return validDevice(device) && validKey(key) && answered_[device].held.test(key);
}

inline bool InputState::pressedDown(int device, int key) const {
  return validDevice(device) && validKey(key) && answered_[device].down.test(key);
}

inline bool InputState::pressedUp(int device, int key) const {
  return validDevice(device) && validKey(key) && answered_[device].up.test(key);
}

inline int32_t InputState::mouseWord(int index) const {
  if (index < 0 || index >= MouseWordCount) return 0;
  return mouse_[index].load(std::memory_order_acquire);
}

inline InputState::Layout InputState::layout() const {
  const auto place = [](const void* whole, const auto& field) {
    return FieldPlace{static_cast<uint32_t>(reinterpret_cast<const char*>(&field) - static_cast<const char*>(whole)),
                      static_cast<uint32_t>(sizeof field)};
  };
  const Device& device = devices_[0];
  return {{0, sizeof(InputState)},
          place(this, mutex_),
          place(this, devices_),
          place(this, keyboard_),
          place(this, answered_),
          place(this, mouse_),
          place(this, lastDown_),
          place(this, lastUp_),
          place(&device, device.attached),
          place(&device, device.name),
          place(&device, device.nameLength),
          place(&device, device.axes),
          place(&device, device.keys),
          place(&keyboard_, keyboard_.held),
          place(&keyboard_, keyboard_.down),
          place(&keyboard_, keyboard_.up)};
}

// Set on the first use of the shared state, then only read.
inline std::atomic<InputState*> resolvedSharedState{nullptr};
// Finds the state on the first use and sets resolvedSharedState; kept out of
// line so the reads' fast path needs no registers saved for it.
[[gnu::cold]] InputState& resolveSharedState();

// The one state of the process, behind the C entry points: when several
// copies of the library are loaded (by different paths), all of them answer
// with the state of the copy loaded first.
inline InputState& sharedInputState() {
  if (InputState* state = resolvedSharedState.load(std::memory_order_acquire)) return *state;
  return resolveSharedState();
}

}  // namespace kivo_ndk
