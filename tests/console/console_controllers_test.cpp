// Desktop devices fed into the native input library: controllers and the
// keyboard carry their names, the game's switch to the engine's default input
// stops the feeding but keeps the devices, and the desktop mouse feeds the
// mouse words only once the game asks for it.
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <string>

#include "console/host/console_controllers.h"
#include "console/host/console_requests.h"
#include "console/ndk/kivo_ndk.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine_input.h"

namespace {

using engine::render::ControllerEvent;
using Kind = ControllerEvent::Kind;

constexpr int ButtonP = 96;

// A negative result means the slot holds no device. It becomes "(none)", which no test device is
// called, so a freed slot cannot pass for a named one.
std::string deviceName(int device) {
  std::array<char, 128> name{};
  return kivo_ndk_device_name(device, name.data(), name.size()) < 0 ? "(none)" : std::string(name.data());
}

TEST(ConsoleControllers, DevicesCarryTheirNamesIntoTheLibrary) {
  console::host::ConsoleControllers controllers;
  controllers.onControllerEvent({Kind::Added, 5, 0, 0.0f, "Pad Five"});
  controllers.onControllerEvent({Kind::Added, 7, 0, 0.0f, "Pad Seven"});
  EXPECT_EQ(deviceName(0), "Pad Five");
  EXPECT_EQ(deviceName(1), "Pad Seven");
  // Removal goes by the id given when the pad was added (5), not by its slot (0). The other pad
  // keeps slot 1 instead of moving down.
  controllers.onControllerEvent({Kind::Removed, 5, 0, 0.0f, ""});
  EXPECT_EQ(deviceName(0), "(none)");
  EXPECT_EQ(deviceName(1), "Pad Seven");

  // With device 0 free, the keyboard takes it when its stand-in keys are used.
  engine::EngineInput input;
  input.setKey(' ', true);
  controllers.feedKeyboard(input, 1.0 / 60.0);
  EXPECT_EQ(deviceName(0), "Keyboard");
  EXPECT_EQ(isPressed(0, ButtonP), 1);
}

TEST(ConsoleControllers, DefaultInputStopsTheFeedingButKeepsTheDevices) {
  console::host::ConsoleControllers controllers;
  controllers.onControllerEvent({Kind::Added, 1, 0, 0.0f, "Pad"});
  controllers.onControllerEvent({Kind::Button, 1, SDL_CONTROLLER_BUTTON_A, 1.0f, ""});
  EXPECT_EQ(isPressed(0, ButtonP), 1);

  // The button is pressed before the switch and released after it, so a release that still got
  // through would show as 0 below.
  console::host::ConsoleRequests::useDefaultInput();
  controllers.onControllerEvent({Kind::Button, 1, SDL_CONTROLLER_BUTTON_A, 0.0f, ""});
  controllers.onControllerEvent({Kind::Axis, 1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f, ""});
  engine::EngineInput input;
  input.setKey('a', true);
  controllers.feedKeyboard(input, 1.0 / 60.0);
  EXPECT_EQ(isPressed(0, ButtonP), 1) << "the release went to the engine's input alone";
  EXPECT_EQ(getAxis(0, 0), 0.0f);
  EXPECT_EQ(isPressed(0, 29), 0) << "no console keyboard either";
  // Adding still works after the switch. The first pad holds slot 0, so this one lands in slot 1.
  controllers.onControllerEvent({Kind::Added, 2, 0, 0.0f, "Second Pad"});
  EXPECT_EQ(deviceName(1), "Second Pad");
}

TEST(ConsoleControllers, TheDesktopMouseIsTheKendroMouseOnlyWhenAsked) {
  console::host::ConsoleControllers controllers;
  engine::EngineInput input;
  input.setMousePosition({320.0f, 40.0f});
  input.setKey(engine::KeyCode::Mouse0 + 1, true);
  input.beginFrame();
  controllers.feedMouse(input);
  // The pointer is already at x = 320, so a 0 here shows that nothing was fed before the game
  // asked.
  EXPECT_EQ(getKendroMouseInfo(4), 0);

  console::host::ConsoleRequests::useGenericAsKendroMouse();
  input.addMouseScroll({0.0f, 2.0f});
  input.beginFrame();
  controllers.feedMouse(input);
  EXPECT_EQ(getKendroMouseInfo(0), 2) << "the right button";
  EXPECT_EQ(getKendroMouseInfo(3), 2);
  EXPECT_EQ(getKendroMouseInfo(4), 320);
  EXPECT_EQ(getKendroMouseInfo(5), 40);
  // The wheel value adds up over frames: 2 from the earlier turn and -3 from this one give -1.
  input.addMouseScroll({0.0f, -3.0f});
  input.beginFrame();
  controllers.feedMouse(input);
  EXPECT_EQ(getKendroMouseInfo(3), -1) << "the wheel's position, not its last turn";
}

}  // namespace
