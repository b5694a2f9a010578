// The window host headless: SDL events it is handed become the engine's input,
// closing ends the run, controllers (a virtual one here) fill the joystick
// slots and reach the controller observer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/engine.h"
#include "engine/render/window_host.h"

namespace {

namespace KeyCode = engine::KeyCode;
using engine::render::ControllerEvent;
using engine::render::WindowHost;
using engine::render::WindowOptions;

// Feeds raw SDL events through SDL's queue into a headless window host and reads the outcome from
// the engine's input. Each delivery pushes the events, pumps the host and then steps the engine
// once, so states that last a single frame can be checked right after it. The controller tests
// build on the same fixture with devices switched on, add a virtual pad and keep what the host's
// observer is told. The display probe at the end needs neither engine nor host, only environment
// variables.
class WindowHostTest : public ::testing::Test {
 protected:
  explicit WindowHostTest(bool devices = false) {
    // The size is set before the host is made; its height of 240 is what the mouse test's flipped
    // y values rest on.
    engine.screen().setResolution(320, 240, engine::FullScreenMode::Windowed, 60);
    host = std::make_unique<WindowHost>(engine, WindowOptions{.headless = true, .devices = devices});
  }

  // Hands the events to SDL, lets the host pump them, and runs a frame.
  bool deliver(std::vector<SDL_Event> events) {
    // SDL copies each event into its queue, so the vector may go when the call returns.
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    // Pumping comes before the step so that the input belongs to that frame. The answer is kept
    // until afterwards, so a closing window still gets its frame.
    const bool open = host->pumpEvents();
    engine.step(1.0 / 60);
    return open;
  }

  // Everything but the type, key code and repeat flag stays zero, the scancode included.
  static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
  }

  // Declared before the host, which is built on it, and therefore destroyed after it.
  engine::Engine engine;
  std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, KeysReachTheEngineWithoutAutoRepeat) {
  ASSERT_TRUE(deliver({key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_UP)}));
  EXPECT_TRUE(engine.input().keyDown('a'));
  EXPECT_TRUE(engine.input().key(KeyCode::UpArrow));

  // Repeats of a held key are no new presses; the release is one.
  deliver({key(SDL_KEYDOWN, SDLK_a, 1)});
  // key() tells that a key is held, keyDown() that it went down in this frame; a repeat must leave
  // the first true and the second false.
  EXPECT_TRUE(engine.input().key('a'));
  EXPECT_FALSE(engine.input().keyDown('a'));
  deliver({key(SDL_KEYUP, SDLK_a), key(SDL_KEYDOWN, SDLK_CAPSLOCK)});
  EXPECT_TRUE(engine.input().keyUp('a'));
  EXPECT_FALSE(engine.input().key('a'));
  // The arrow was never released, so it is still held two frames later, whatever the other keys
  // did.
  EXPECT_TRUE(engine.input().key(KeyCode::UpArrow));
}

TEST_F(WindowHostTest, MouseInScreenPixelsFromTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  // The press carries its own position, so the pointer moves without a motion event.
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 300;
  press.button.y = 230;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;

  deliver({motion});
  // SDL counts y from the top and the engine from the bottom: 240 - 20 = 220, and for the press
  // 240 - 230 = 10.
  EXPECT_EQ(engine.input().mousePosition(), glm::vec2(10, 220));
  deliver({press, wheel});
  EXPECT_EQ(engine.input().mousePosition(), glm::vec2(300, 10));
  // The engine's number for the right button is 1, which differs from SDL's constant.
  EXPECT_TRUE(engine.input().mouseButtonDown(1));
  EXPECT_EQ(engine.input().mouseScrollDelta(), glm::vec2(0, 2));

  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  deliver({wheel});
  // A flipped wheel has its sign turned. The result is -2 and not 0, so the 2 of the frame before
  // is not carried over.
  EXPECT_EQ(engine.input().mouseScrollDelta(), glm::vec2(0, -2));
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheRun) {
  EXPECT_TRUE(deliver({}));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_FALSE(deliver({close}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(deliver({quit}));
}

TEST_F(WindowHostTest, TheScreenshotHasTheScreenModeSize) {
  const engine::Texture2D shot = host->screenshot();
  EXPECT_EQ(shot.width(), 320);
  EXPECT_EQ(shot.height(), 240);
  EXPECT_FALSE(shot.encodeToPng().empty());
  // The driver words the description its own way, so the test looks only for a 3.x version
  // somewhere in it.
  EXPECT_NE(host->glDescription().find("3."), std::string::npos);
}

class ControllerTest : public WindowHostTest {
 protected:
  ControllerTest() : WindowHostTest(true) {
    // The observer is set before a pad is attached, so the Added event is caught as well.
    host->setControllerObserver([this](const ControllerEvent& event) { seen.push_back(event); });
  }

  // A virtual pad SDL takes for a game controller: two sticks, two triggers, A B X Y …
  int attachPad() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With SDL's full controller counts, the SDL_CONTROLLER constants serve directly as the pad's
    // raw axis and button numbers.
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Test Pad";
    return SDL_JoystickAttachVirtualEx(&pad);
  }

  // Events in order of arrival; the test clears them between stages so that each check sees only
  // the newest.
  std::vector<ControllerEvent> seen;
};

TEST_F(ControllerTest, APadFillsASlotFeedsAxesAndButtonsAndLeaves) {
  const int index = attachPad();
  ASSERT_GE(index, 0) << SDL_GetError();
  // Nothing is pushed by hand: attaching the pad makes SDL queue its own events, which the pump
  // picks up.
  deliver({});
  EXPECT_EQ(engine.input().joystickNames(), std::vector<std::string>{"Test Pad"});
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().kind, ControllerEvent::Kind::Added);
  EXPECT_EQ(seen.front().controller, 0);
  EXPECT_FALSE(seen.front().name.empty());

  // The test's own handle, needed to move the virtual controls; it is closed again before the pad
  // is detached.
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  seen.clear();
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 16384);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  deliver({});
  EXPECT_FLOAT_EQ(engine.input().axisRaw("Joy1 Axis 1"), -1.0f);
  // Half of SDL's range: 16384 / 32768 is exactly 0.5 and 16384 / 32767 slightly more, hence the
  // tolerance. Axis names count from 1, SDL's axes from 0.
  EXPECT_NEAR(engine.input().axisRaw("Joy1 Axis 2"), 0.5f, 1e-3f);
  // Joystick 1 is the first pad here, while the observer calls the same pad controller 0.
  EXPECT_TRUE(engine.input().keyDown(KeyCode::joystickButton(1, SDL_CONTROLLER_BUTTON_B)));
  EXPECT_TRUE(engine.input().key(KeyCode::joystickButton(0, SDL_CONTROLLER_BUTTON_B)));  // any joystick

  auto observed = [&](ControllerEvent::Kind kind, int control, float value) {
    // Several events arrive in one pump, so any match will do and their order is not checked.
    return std::any_of(seen.begin(), seen.end(), [&](const ControllerEvent& event) {
      return event.kind == kind && event.controller == 0 && event.control == control &&
             std::abs(event.value - value) < 1e-3f;
    });
  };
  EXPECT_TRUE(observed(ControllerEvent::Kind::Axis, SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
  EXPECT_TRUE(observed(ControllerEvent::Kind::Axis, SDL_CONTROLLER_AXIS_LEFTY, 0.5f));
  EXPECT_TRUE(observed(ControllerEvent::Kind::Button, SDL_CONTROLLER_BUTTON_B, 1.0f));

  // A pad that leaves lets go of what it held and leaves its slot empty.
  SDL_JoystickClose(pad);
  seen.clear();
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  deliver({});
  // The list keeps one entry with an empty name; it does not shrink to none.
  EXPECT_EQ(engine.input().joystickNames(), std::vector<std::string>{""});
  EXPECT_EQ(engine.input().axisRaw("Joy1 Axis 1"), 0.0f);
  EXPECT_FALSE(engine.input().key(KeyCode::joystickButton(1, SDL_CONTROLLER_BUTTON_B)));
  ASSERT_FALSE(seen.empty());
  // The last event is checked, since the release of held controls may be reported before the
  // removal.
  EXPECT_EQ(seen.back().kind, ControllerEvent::Kind::Removed);
  EXPECT_EQ(seen.back().controller, 0);
}

TEST(DisplayAvailable, NotWithoutADisplayNorOnTheOffscreenDriver) {
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DISPLAY");
  EXPECT_FALSE(WindowHost::displayAvailable());

  // With a display named again, only the offscreen driver is left to make the answer no.
  setenv("DISPLAY", ":0", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // A display without a session bus makes D-Bus launch one through X, which
  // leaks inside D-Bus; desktops name their bus.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  EXPECT_FALSE(WindowHost::displayAvailable());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);  // the probe leaves video as it found it
}

}  // namespace
