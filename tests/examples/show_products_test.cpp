// The gamer services screen through real frames against the console's real
// Java side: gamer answers of each kind, the key-value round trip through the
// text field, the focus map, activation by P, Enter and clicks, the platform
// events, the start-up lines, both mice and the exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/host/console_activity.h"
#include "engine/system_call.h"
#include "examples/kivo_show_products.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"
#include "platform/input/tolva_kendro_keyboard.h"
#include "platform/kivo_sdk.h"
#include "tests/examples/example_console.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using Key = TolvaKendroKeyboard;
using tv::kivo::console::api::KivoController;

constexpr int P = KivoController::BUTTON_P;
constexpr int UP = KivoController::BUTTON_DPAD_UP;
constexpr int DOWN = KivoController::BUTTON_DPAD_DOWN;
constexpr int LEFT = KivoController::BUTTON_DPAD_LEFT;
constexpr int RIGHT = KivoController::BUTTON_DPAD_RIGHT;
const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

// Another listener beside the screen, counting what the receiver handed out.
struct HeardEvents : KivoSDK::IPauseListener, KivoSDK::IRequestGamerInfoListener {
  HeardEvents() {
    KivoSDK::registerPauseListener(this);
    KivoSDK::registerRequestGamerInfoListener(this);
  }
  ~HeardEvents() override {
    KivoSDK::unregisterPauseListener(this);
    KivoSDK::unregisterRequestGamerInfoListener(this);
  }
  void KivoOnPause() override { ++pauses; }
  void RequestGamerInfoOnSuccess(const KivoSDK::GamerInfo&) override { ++gamerAnswers; }
  void RequestGamerInfoOnFailure(int, const std::string&) override { ++gamerAnswers; }
  void RequestGamerInfoOnCancel() override { ++gamerAnswers; }
  int pauses = 0;
  int gamerAnswers = 0;
};

class ShowProductsTest : public ExampleConsoleTest {
 protected:
  void SetUp() override {
    ExampleConsoleTest::SetUp();
    screen = &engine.createObject("ShowProducts").addComponent<KivoShowProducts>();
  }

  // The screen up with the plugin started and the hardware answer read.
  void startUp() {
    awaitPlugin();
    frame();
  }

  bool pluginReady() {
    engine::SystemCall call;
    return KivoSDK::isPluginInitComplete();
  }

  KivoShowProducts* screen = nullptr;
};

TEST_F(ShowProductsTest, StartUpLinesWaitForThePluginThenShowHardwareAppNameAndEvents) {
  frame();  // the receiver waits a frame before it starts the plugin
  EXPECT_THAT(texts(), Contains("KIVO Plugin: initializing..."));
  EXPECT_THAT(texts(), Contains("IsRunningOnKIVOHardware: False"));
  EXPECT_EQ(screen->focusedButtonName(), "Request Gamer Info");
  EXPECT_EQ(backgroundUnder("Request Gamer Info"), Red);
  EXPECT_NE(backgroundUnder("Exit"), Red);

  startUp();
  EXPECT_THAT(texts(), Contains("KIVO Plugin: initialized"));
  EXPECT_THAT(texts(), Contains("IsRunningOnKIVOHardware: True"));
  EXPECT_THAT(texts(), Contains("App Name: Kivo Examples"));
  EXPECT_THAT(texts(), Contains("State: "));
  EXPECT_THAT(texts(), Contains("Status: "));

  // The console's own life-cycle, told to its activity, comes back as the plugin's messages.
  const std::pair<console::host::ActivityEvent, const char*> events[] = {
      {console::host::ActivityEvent::Pause, "State: Detected Pause"},
      {console::host::ActivityEvent::MenuAppearing, "Status: KIVO Menu is appearing"},
      {console::host::ActivityEvent::Resume, "State: Detected Resume"},
  };
  for (const auto& [event, line] : events) {
    SCOPED_TRACE(line);
    engine::SystemCall call;
    ASSERT_TRUE(console::host::tellActivity(event));
    EXPECT_TRUE(frameUntil([&] { return textCommand(line).has_value(); }));
  }
  // Each line keeps its last event: the resume did not clear the menu's status.
  EXPECT_THAT(texts(), Contains("Status: KIVO Menu is appearing"));
}

struct GamerAnswer {
  const char* name;
  const char* profile;
  const char* status;
  const char* uuid;
  const char* username;
};

void PrintTo(const GamerAnswer& answer, std::ostream* out) { *out << answer.name; }

class GamerAnswerTest : public ShowProductsTest, public ::testing::WithParamInterface<GamerAnswer> {
 protected:
  std::string profile() const override { return GetParam().profile; }
};

TEST_P(GamerAnswerTest, TheScreenShowsTheAnswerAndKeepsEarlierGamerLinesUnlessItSucceeded) {
  startUp();
  // An earlier success, as the plugin would have sent it.
  engine.postMessage(KivoGameObject::OBJECT_NAME, "RequestGamerInfoSuccessListener",
                     R"({"uuid": "0e0e0e0e-earlier", "username": "Earlier"})");
  frame();
  ASSERT_THAT(texts(), Contains("Gamer User Name: Earlier"));

  HeardEvents heard;
  ASSERT_EQ(screen->focusedButtonName(), "Request Gamer Info");
  tap(2, P);  // player 3
  EXPECT_THAT(texts(), Contains("Status: Requesting gamer info..."));
  ASSERT_TRUE(frameUntil([&] { return screen->status() != "Requesting gamer info..."; }));
  frame();
  EXPECT_THAT(texts(), Contains(std::string("Status: ") + GetParam().status));
  EXPECT_THAT(texts(), Contains(std::string("Gamer UUID: ") + GetParam().uuid));
  EXPECT_THAT(texts(), Contains(std::string("Gamer User Name: ") + GetParam().username));
  // The release was seen in every GUI pass of its frame, but the request
  // was outstanding after the first: one answer.
  frameUntil([] { return false; }, 60);
  EXPECT_EQ(heard.gamerAnswers, 1);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GamerAnswerTest,
    ::testing::Values(
        GamerAnswer{"Success",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0,
                        "gamer": {"uuid": "5d6c1a2b-0f3e-4c7d-9a8b-1c2d3e4f5a6b", "username": "Ada"}})",
                    "RequestGamerInfoOnSuccess", "5d6c1a2b-0f3e-4c7d-9a8b-1c2d3e4f5a6b", "Ada"},
        GamerAnswer{"Failure",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "gamerInfoAnswer": "failure",
                        "gamerInfoFailure": "Nobody is signed in"})",
                    "RequestGamerInfoOnFailure: error=0 errorMessage=Nobody is signed in", "0e0e0e0e-earlier",
                    "Earlier"},
        GamerAnswer{"Cancel", R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "gamerInfoAnswer": "cancel"})",
                    "RequestGamerInfoOnCancel", "0e0e0e0e-earlier", "Earlier"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowProductsTest, PutStoresTheDefaultOrTheTypedTextAndGetReadsTheStoredValueBack) {
  startUp();
  tap(0, DOWN);
  ASSERT_EQ(screen->focusedButtonName(), "Put Game Data");
  tap(0, RIGHT);
  tap(0, P);  // nothing stored yet
  EXPECT_EQ(screen->gameData(), "");

  tap(0, LEFT);
  tap(0, P);  // an empty field stores the default text, which the field then shows
  EXPECT_EQ(screen->gameData(), "This is a test!!!!");
  EXPECT_TRUE(textCommand("This is a test!!!!"));

  // The user types over it: a click gives the field the keyboard.
  click("This is a test!!!!");
  for (size_t i = 0; i < std::string("This is a test!!!!").size(); ++i) engine.input().typeCharacter(U'\b');
  for (char32_t c : std::u32string(U"Typed öne")) engine.input().typeCharacter(c);
  frame();
  ASSERT_EQ(screen->gameData(), "Typed öne");
  tap(1, P);  // still focused on "Put Game Data"
  for (char32_t c : std::u32string(U" more")) engine.input().typeCharacter(c);
  frame();
  ASSERT_EQ(screen->gameData(), "Typed öne more");

  tap(0, RIGHT);
  tap(0, P);
  EXPECT_EQ(screen->gameData(), "Typed öne");
  EXPECT_TRUE(textCommand("Typed öne"));
  engine::SystemCall call;
  EXPECT_EQ(KivoSDK::getGameData(KivoShowProducts::KEY_PUT_GAME_DATA), "Typed öne");
}

TEST_F(ShowProductsTest, DpadReleasesFollowTheFocusMapAndStopAtItsEdges) {
  startUp();
  struct Move {
    int device;
    int button;
    const char* focus;
  };
  const Move moves[] = {
      {0, UP, "1080p"},        {1, UP, "720p"},           {2, UP, "Exit"},
      {3, UP, "Exit"},         {0, LEFT, "Exit"},         {0, DOWN, "720p"},
      {0, DOWN, "1080p"},      {0, DOWN, "Request Gamer Info"}, {0, RIGHT, "Request Gamer Info"},
      {0, DOWN, "Put Game Data"}, {0, DOWN, "Put Game Data"}, {0, LEFT, "Put Game Data"},
      {0, RIGHT, "Get Game Data"}, {0, RIGHT, "Get Game Data"}, {3, DOWN, "Get Game Data"},
      {0, LEFT, "Put Game Data"}, {0, RIGHT, "Get Game Data"}, {0, UP, "Request Gamer Info"},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(std::to_string(move.device) + " " + std::to_string(move.button) + " -> " + move.focus);
    const std::string before = screen->focusedButtonName();
    kivo_ndk_key_down(move.device, move.button);
    frame(3);
    EXPECT_EQ(screen->focusedButtonName(), before) << "held: the focus waits for the release";
    kivo_ndk_key_up(move.device, move.button);
    frame();
    EXPECT_EQ(screen->focusedButtonName(), move.focus);
    EXPECT_EQ(backgroundUnder(move.focus), Red);
  }
}

TEST_F(ShowProductsTest, EnterAndClicksSwitchTheResolutionAndEveryReleasedKeyIsLogged) {
  startUp();
  tap(0, UP);
  tap(0, UP);
  ASSERT_EQ(screen->focusedButtonName(), "720p");
  log->clear();
  tapKeyboard(Key::ENTER);
  EXPECT_EQ(engine.screen().mode(), (engine::ScreenMode{1280, 720, engine::FullScreenMode::ExclusiveFullScreen, 60}));
  EXPECT_EQ(screen->status(), "Setting 1280x720...");
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), Contains("Key Up: ENTER"));

  click("1080p");  // not focused: the pointer alone
  EXPECT_EQ(engine.screen().mode(), (engine::ScreenMode{1920, 1080, engine::FullScreenMode::ExclusiveFullScreen, 60}));
  EXPECT_EQ(screen->status(), "Setting 1920x1080...");
  EXPECT_EQ(screen->focusedButtonName(), "720p");

  // Keys that share a code each log their own line, in declaration order.
  log->clear();
  tapKeyboard(Key::PLUS);
  tapKeyboard(Key::Q);
  EXPECT_EQ(log->texts(engine::LogLevel::Plain), (std::vector<std::string>{"Key Up: EQUAL", "Key Up: PLUS", "Key Up: Q"}));
  // A key held down is logged only when it is released.
  kivo_ndk_keyboard_key_down(Key::SPACE);
  frame(2);
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), Not(Contains("Key Up: SPACE")));
  kivo_ndk_keyboard_key_up(Key::SPACE);
  frame();
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), Contains("Key Up: SPACE"));
}

TEST_F(ShowProductsTest, BothMiceAreShownAndTheMarkSitsAtTheLapboardPointer) {
  startUp();
  engine.input().setMousePosition({100.5f, 200.0f});
  engine.input().setKey(engine::KeyCode::Mouse0 + 1, true);
  kivo_ndk_set_mouse_word(0, KivoSDK::KivoInput::KENDRO_MOUSE_BUTTON_LEFT | KivoSDK::KivoInput::KENDRO_BUTTON_MIDDLE);
  kivo_ndk_set_mouse_word(3, 2);
  kivo_ndk_set_mouse_word(4, 300);
  kivo_ndk_set_mouse_word(5, 100);
  frame();
  EXPECT_THAT(texts(), Contains("Input: Mouse: X=100.5 Y=200 Z=0"));
  EXPECT_THAT(texts(), Contains("Buttons: Left=False Right=True Middle=False"));
  EXPECT_THAT(texts(), Contains("Kendro: Mouse: X=300 Y=100 Z=2"));
  EXPECT_THAT(texts(), Contains("Buttons: Left=True Right=False Middle=True"));
  const auto mark = textCommand("x");
  ASSERT_TRUE(mark);
  // From the bottom edge to the top left: 720 - 5 - 100 pixels; the mark is
  // 10 by 20 units of the 1080-line layout, two thirds of that in pixels.
  EXPECT_NEAR(mark->rect.x, 295.0f, 1e-3);
  EXPECT_NEAR(mark->rect.y, 615.0f, 1e-3);
  EXPECT_NEAR(mark->rect.width, 10.0f * 2.0f / 3.0f, 1e-3);
  EXPECT_NEAR(mark->rect.height, 20.0f * 2.0f / 3.0f, 1e-3);

  frame();  // the engine's button went down in the frame before: held is not "down"
  EXPECT_THAT(texts(), Contains("Buttons: Left=False Right=False Middle=False"));
}

TEST_F(ShowProductsTest, ExitShutsThePluginDownAndQuits) {
  startUp();
  for (int i = 0; i < 3; ++i) tap(0, UP);
  ASSERT_EQ(screen->focusedButtonName(), "Exit");
  ASSERT_TRUE(pluginReady());
  tap(0, P);
  EXPECT_EQ(screen->status(), "Exiting...");
  EXPECT_TRUE(engine.screen().quitRequested());
  EXPECT_FALSE(pluginReady());
}

TEST_F(ShowProductsTest, ADestroyedScreenHearsNoMoreEvents) {
  startUp();
  engine.destroy(screen->sceneObject());
  frame();
  HeardEvents heard;
  {
    engine::SystemCall call;
    ASSERT_TRUE(console::host::tellActivity(console::host::ActivityEvent::Pause));
  }
  // The receiver walks the registries the screen was in; a walk that met it
  // would read freed memory or end in an error.
  EXPECT_TRUE(frameUntil([&] { return heard.pauses == 1; }));
  engine.postMessage(KivoGameObject::OBJECT_NAME, "RequestGamerInfoCancelListener", "");
  frame();
  EXPECT_EQ(heard.gamerAnswers, 1);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
