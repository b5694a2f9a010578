// Device names to layouts, per running platform: every table name in upper,
// lower and mixed case, unknown names, the empty name, "BT HID".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/controllers/controller_rig.h"

namespace {

using engine::RuntimePlatform;
using T = KivoMapType;

// One device name and the type its slot must report. The expected type belongs to a name only
// together with a platform, so the same name appears in several tables with different types.
struct NameCase {
  std::string name;
  KivoMapType type;
};

// Names are stored in upper case, since the test derives the lower and mixed spellings from them.
// The closing T::Unknown rows guard against over-matching: two of them are names that another
// platform's table recognises, and the trailing space in the last one shows that the whole name
// has to match. "BT HID" gives MogaPro_ANDROID only under the default Bluetooth setting.
const std::vector<NameCase> androidTable = {
    {"GAMESTICK CONTROLLER 1", T::GameStick_CONSOLE},
    {"GAMESTICK CONTROLLER 2", T::GameStick_CONSOLE},
    {"GAMESTICK CONTROLLER 3", T::GameStick_CONSOLE},
    {"GAMESTICK CONTROLLER 4", T::GameStick_CONSOLE},
    {"BERWAY TECH LTD GAMESTICK CONTROLLER", T::GameStick_CONSOLE},
    {"KIVO GAME CONTROLLER", T::Kivo_CONSOLE},
    {"BT HID", T::MogaPro_ANDROID},
    {"BROADCOM BLUETOOTH HID", T::Broadcom_ANDROID},
    {"MOGA PRO HID", T::MogaPro_ANDROID},
    {"SONY PLAYSTATION(R)3 CONTROLLER", T::PS3_ANDROID},
    {"PLAYSTATION(R)3 CONTROLLER", T::PS3_ANDROID},
    {"XBOX 360 WIRELESS RECEIVER", T::XBOX360_ANDROID_wireless},
    {"MICROSOFT WIRELESS 360 CONTROLLER", T::XBOX360_ANDROID_wireless},
    {"CONTROLLER (XBOX 360 WIRELESS RECEIVER FOR WINDOWS)", T::XBOX360_ANDROID_wireless},
    {"CONTROLLER (XBOX 360 FOR WINDOWS)", T::XBOX360_ANDROID},
    {"XBOX 360 FOR WINDOWS (CONTROLLER)", T::XBOX360_ANDROID},
    {"MICROSOFT X-BOX 360 PAD", T::XBOX360_ANDROID},
    {"CONTROLLER (ROCK CANDY GAMEPAD FOR XBOX 360)", T::XBOX360_ANDROID},
    {"CONTROLLER (AFTERGLOW GAMEPAD FOR XBOX 360)", T::XBOX360_ANDROID},
    {"CONTROLLER (XBOX360 GAMEPAD)", T::XBOX360_ANDROID},
    {"", T::Unknown},
    {"AFTERGLOW WIRED USB XBOX360 CONTROLLER", T::Unknown},
    {"MOTIONINJOY VIRTUAL GAME CONTROLLER", T::Unknown},
    {"KIVO GAME CONTROLLER ", T::Unknown},
};

// Wired and wireless Xbox 360 names share one type here, whereas Android splits them in two. The
// last two rows are names that only Android recognises.
const std::vector<NameCase> windowsTable = {
    {"KIVO GAME CONTROLLER", T::Kivo_WIN},
    {"BERWAY TECH LTD GAMESTICK CONTROLLER", T::GameStick_WIN},
    {"SONY PLAYSTATION(R)3 CONTROLLER", T::PS3_WIN},
    {"PLAYSTATION(R)3 CONTROLLER", T::PS3_WIN},
    {"MOTIONINJOY VIRTUAL GAME CONTROLLER", T::MotionInJoy_WIN},
    {"CONTROLLER (XBOX 360 FOR WINDOWS)", T::XBox360_WIN},
    {"XBOX 360 FOR WINDOWS (CONTROLLER)", T::XBox360_WIN},
    {"XBOX 360 WIRELESS RECEIVER", T::XBox360_WIN},
    {"MICROSOFT X-BOX 360 PAD", T::XBox360_WIN},
    {"CONTROLLER (ROCK CANDY GAMEPAD FOR XBOX 360)", T::XBox360_WIN},
    {"MICROSOFT WIRELESS 360 CONTROLLER", T::XBox360_WIN},
    {"CONTROLLER (AFTERGLOW GAMEPAD FOR XBOX 360)", T::XBox360_WIN},
    {"CONTROLLER (XBOX360 GAMEPAD)", T::XBox360_WIN},
    {"CONTROLLER (XBOX 360 WIRELESS RECEIVER FOR WINDOWS)", T::XBox360_WIN},
    {"", T::Unknown},
    {"GAMESTICK CONTROLLER 1", T::Unknown},
    {"BT HID", T::Unknown},
};

const std::vector<NameCase> macTable = {
    {"SONY PLAYSTATION(R)3 CONTROLLER", T::PS3_OSX},
    {"PLAYSTATION(R)3 CONTROLLER", T::PS3_OSX},
    {"", T::TattieBogle_OSX},
    {"PERFORMANCE DESIGNED PRODUCTS AFTERGLOW GAMEPAD FOR XBOX 360", T::TattieBogle_OSX},
    {"MICROSOFT WIRELESS 360 CONTROLLER", T::TattieBogle_OSX},
    {"BERWAY TECH LTD GAMESTICK CONTROLLER", T::GameStick_OSX},
    {"AFTERGLOW WIRED USB XBOX360 CONTROLLER", T::GameStick_OSX},
    {"KIVO GAME CONTROLLER", T::Unknown},
    {"CONTROLLER (XBOX 360 FOR WINDOWS)", T::Unknown},
};

// On iOS no name is recognised, whatever another platform makes of it.
std::vector<NameCase> iosTable() {
  // Names listed for several platforms are added several times, which does no harm because each
  // entry is checked in its own slot.
  std::vector<NameCase> all;
  for (const auto* table : {&androidTable, &windowsTable, &macTable}) {
    for (const NameCase& entry : *table) all.push_back({entry.name, T::Unknown});
  }
  return all;
}

std::string lowered(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Every other letter lower-cased.
std::string mixed(std::string text) {
  // Starts at index 0, so "BT HID" becomes "bT HiD".
  for (std::size_t i = 0; i < text.size(); i += 2) text[i] = static_cast<char>(std::tolower(text[i]));
  return text;
}

// Holds its own copy of the table, so iosTable() can be passed as a temporary.
struct PlatformCase {
  std::string label;
  RuntimePlatform platform;
  std::vector<NameCase> table;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in place of the
// whole table.
void PrintTo(const PlatformCase& platformCase, std::ostream* out) { *out << platformCase.label; }

class DeviceNames : public testing::TestWithParam<PlatformCase> {};

TEST_P(DeviceNames, EveryNameInAnyCaseGivesItsTablesMapType) {
  ControllerRig rig(GetParam().platform);
  KivoInput::SetSinglePlayerSecure(false);
  // A check needs more than the interval to have passed, so with 0 the 1/60 s step of each frame
  // is enough and every batch is mapped at once.
  KivoInput::SetPlugCheckInterval(0.0f);  // check at every frame

  // Three spellings per entry: the 24 Android names make 72 cases, checked in seven batches of ten
  // and one of two.
  std::vector<NameCase> cases;
  for (const NameCase& entry : GetParam().table) {
    cases.push_back(entry);
    cases.push_back({lowered(entry.name), entry.type});
    cases.push_back({mixed(entry.name), entry.type});
  }
  // Ten joysticks a check, the slots' worth.
  for (std::size_t first = 0; first < cases.size(); first += 10) {
    const std::size_t count = std::min<std::size_t>(10, cases.size() - first);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(cases[first + i].name);
    rig.attach(names);
    rig.frame();
    for (std::size_t i = 0; i < count; ++i) {
      // Players count from 1: names[i] is joystick i + 1 and fills that player's slot.
      const int number = static_cast<int>(i) + 1;
      EXPECT_EQ(KivoInput::GetControllerType(player(number)), cases[first + i].type) << '"' << names[i] << '"';
      // The name comes back in the spelling it was attached with, although matching ignores case.
      EXPECT_EQ(KivoInput::GetControllerName(player(number)), names[i]);
    }
  }
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Platforms, DeviceNames,
                         testing::Values(PlatformCase{"Android", RuntimePlatform::Android, androidTable},
                                         PlatformCase{"Windows", RuntimePlatform::Windows, windowsTable},
                                         PlatformCase{"MacOS", RuntimePlatform::MacOS, macTable},
                                         // No table of its own: the macOS one applies.
                                         PlatformCase{"Linux", RuntimePlatform::Linux, macTable},
                                         PlatformCase{"IOS", RuntimePlatform::IOS, iosTable()}),
                         [](const auto& info) { return info.param.label; });

TEST(DeviceNames, BtHidFollowsTheExpectedBluetoothPad) {
  ControllerRig rig;
  // Set after the rig has chosen the platform and before the first frame, whose plug check turns
  // the names into types.
  KivoInputTestAccess::expectKivoBluetoothPads();
  rig.attach({"bt hid", "MOGA PRO HID"});
  rig.frame();
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::Generic_ANDROID);
  // The setting redirects only "BT HID"; the pad with Moga in its name keeps its own layout.
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::MogaPro_ANDROID);
}

}  // namespace
