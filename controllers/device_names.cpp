// The device-name tables: which layout a joystick name stands for, per platform.
#include <algorithm>
#include <cctype>
#include <span>

#include "controllers/kivo_input.h"

namespace {

// Chooses a controller layout from the name a joystick reports. The name is put in upper case and
// compared whole with the table of the running platform, since the same pad needs a different
// layout on each system. For example, "Kivo Game Controller" gives Kivo_CONSOLE on Android and
// Kivo_WIN on Windows, but Unknown on macOS, whose table has no such row. The result is both
// returned and stored in the shared map types, where the controller update reads it.
struct NamedType {
  std::string_view upperName;
  KivoMapType type;
};

// Names must be written in upper case, or they can never match. Wired and wireless Xbox 360 names
// lead to separate layouts here.
constexpr NamedType androidNames[] = {
    {"GAMESTICK CONTROLLER 1", KivoMapType::GameStick_CONSOLE},
    {"GAMESTICK CONTROLLER 2", KivoMapType::GameStick_CONSOLE},
    {"GAMESTICK CONTROLLER 3", KivoMapType::GameStick_CONSOLE},
    {"GAMESTICK CONTROLLER 4", KivoMapType::GameStick_CONSOLE},
    {"BERWAY TECH LTD GAMESTICK CONTROLLER", KivoMapType::GameStick_CONSOLE},
    {"KIVO GAME CONTROLLER", KivoMapType::Kivo_CONSOLE},
    {"BROADCOM BLUETOOTH HID", KivoMapType::Broadcom_ANDROID},
    {"MOGA PRO HID", KivoMapType::MogaPro_ANDROID},
    {"SONY PLAYSTATION(R)3 CONTROLLER", KivoMapType::PS3_ANDROID},
    {"PLAYSTATION(R)3 CONTROLLER", KivoMapType::PS3_ANDROID},
    {"XBOX 360 WIRELESS RECEIVER", KivoMapType::XBOX360_ANDROID_wireless},
    {"MICROSOFT WIRELESS 360 CONTROLLER", KivoMapType::XBOX360_ANDROID_wireless},
    {"CONTROLLER (XBOX 360 WIRELESS RECEIVER FOR WINDOWS)", KivoMapType::XBOX360_ANDROID_wireless},
    {"CONTROLLER (XBOX 360 FOR WINDOWS)", KivoMapType::XBOX360_ANDROID},
    {"XBOX 360 FOR WINDOWS (CONTROLLER)", KivoMapType::XBOX360_ANDROID},
    {"MICROSOFT X-BOX 360 PAD", KivoMapType::XBOX360_ANDROID},
    {"CONTROLLER (ROCK CANDY GAMEPAD FOR XBOX 360)", KivoMapType::XBOX360_ANDROID},
    {"CONTROLLER (AFTERGLOW GAMEPAD FOR XBOX 360)", KivoMapType::XBOX360_ANDROID},
    {"CONTROLLER (XBOX360 GAMEPAD)", KivoMapType::XBOX360_ANDROID},
};

// Unlike on Android, the wired and wireless Xbox 360 names share one layout.
constexpr NamedType windowsNames[] = {
    {"KIVO GAME CONTROLLER", KivoMapType::Kivo_WIN},
    {"BERWAY TECH LTD GAMESTICK CONTROLLER", KivoMapType::GameStick_WIN},
    {"SONY PLAYSTATION(R)3 CONTROLLER", KivoMapType::PS3_WIN},
    {"PLAYSTATION(R)3 CONTROLLER", KivoMapType::PS3_WIN},
    {"MOTIONINJOY VIRTUAL GAME CONTROLLER", KivoMapType::MotionInJoy_WIN},
    {"CONTROLLER (XBOX 360 FOR WINDOWS)", KivoMapType::XBox360_WIN},
    {"XBOX 360 FOR WINDOWS (CONTROLLER)", KivoMapType::XBox360_WIN},
    {"XBOX 360 WIRELESS RECEIVER", KivoMapType::XBox360_WIN},
    {"MICROSOFT X-BOX 360 PAD", KivoMapType::XBox360_WIN},
    {"CONTROLLER (ROCK CANDY GAMEPAD FOR XBOX 360)", KivoMapType::XBox360_WIN},
    {"MICROSOFT WIRELESS 360 CONTROLLER", KivoMapType::XBox360_WIN},
    {"CONTROLLER (AFTERGLOW GAMEPAD FOR XBOX 360)", KivoMapType::XBox360_WIN},
    {"CONTROLLER (XBOX360 GAMEPAD)", KivoMapType::XBox360_WIN},
    {"CONTROLLER (XBOX 360 WIRELESS RECEIVER FOR WINDOWS)", KivoMapType::XBox360_WIN},
};

constexpr NamedType macNames[] = {
    {"SONY PLAYSTATION(R)3 CONTROLLER", KivoMapType::PS3_OSX},
    {"PLAYSTATION(R)3 CONTROLLER", KivoMapType::PS3_OSX},
    // The macOS driver of some Xbox 360 pads reports no name at all.
    {"", KivoMapType::TattieBogle_OSX},
    {"PERFORMANCE DESIGNED PRODUCTS AFTERGLOW GAMEPAD FOR XBOX 360", KivoMapType::TattieBogle_OSX},
    {"MICROSOFT WIRELESS 360 CONTROLLER", KivoMapType::TattieBogle_OSX},
    {"BERWAY TECH LTD GAMESTICK CONTROLLER", KivoMapType::GameStick_OSX},
    {"AFTERGLOW WIRED USB XBOX360 CONTROLLER", KivoMapType::GameStick_OSX},
};

// Needs an exact match of the full name: extra words or a trailing space give Unknown. The first
// match wins, so a repeated name further down a table would have no effect.
KivoMapType lookUp(std::span<const NamedType> table, std::string_view upperName) {
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const NamedType& entry) { return entry.upperName == upperName; });
  return found == table.end() ? KivoMapType::Unknown : found->type;
}

}  // namespace

// The index must be a valid slot, as it is used unchecked to store the type; the update passes
// only indices below its capped joystick count.
KivoMapType KivoInput::findMapType(int index, const std::string& controllerName) {
  Fields& f = fields();
  std::string upperName = controllerName;
  // The lambda takes an unsigned char because toupper is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(upperName.begin(), upperName.end(), upperName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  KivoMapType type = KivoMapType::Unknown;
  switch (f.platform) {
    case Platform::Android:
      // "BT HID" is what several Bluetooth pads call themselves; which one we
      // expect is a build choice.
      if (upperName == "BT HID") {
        // Only the MogaPro setting selects the Moga layout; any other setting falls to the generic
        // one.
        type = f.BT_HID_Device == AndroidBluetoothDevice::MogaPro ? KivoMapType::MogaPro_ANDROID
                                                                  : KivoMapType::Generic_ANDROID;
      } else {
        type = lookUp(androidNames, upperName);
      }
      break;
    case Platform::Windows: type = lookUp(windowsNames, upperName); break;
    case Platform::MacOS: type = lookUp(macNames, upperName); break;
    // There is no name table for iOS, so the type stays Unknown whatever the joystick is called.
    case Platform::iOS: break;
  }
  // Stored even when Unknown, which replaces the type of a pad that held this index before.
  f.mapTypes[index] = type;
  return type;
}
