// The gamer services screen: its listener registrations, the start-up
// routine, the key log and D-pad focus moves, and the GUI with its actions.
#include "examples/kivo_show_products.h"

#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"
#include "platform/input/tolva_kendro_keyboard.h"
#include "platform/kivo_sdk.h"

namespace {

using tv::kivo::console::api::KivoController;

constexpr float BUTTON_HEIGHT = 40.0f;
constexpr float ROW_INDENT = 400.0f;
constexpr float TEXT_FIELD_WIDTH = 300.0f;
// The screen is laid out in the units of a 1080-line screen and scaled to the
// screen's size: at 720p every row still shows.
constexpr glm::vec2 DESIGN_SIZE{1920.0f, 1080.0f};

std::string text(std::string_view format, const std::vector<std::string>& arguments) {
  return engine::formatText(format, arguments);
}

template <class T>
std::string shown(const T& value) {
  return engine::toLogText(value);
}

}  // namespace

// --- listeners ---

void KivoShowProducts::KivoMenuAppearing() { m_status = "KIVO Menu is appearing"; }
// Pause and resume write to m_state rather than m_status, so they do not overwrite the progress of
// a request.
void KivoShowProducts::KivoOnPause() { m_state = "Detected Pause"; }
void KivoShowProducts::KivoOnResume() { m_state = "Detected Resume"; }

void KivoShowProducts::RequestGamerInfoOnSuccess(const KivoSDK::GamerInfo& gamerInfo) {
  m_status = "RequestGamerInfoOnSuccess";
  m_gamerUsername = gamerInfo.username;
  m_gamerUUID = gamerInfo.uuid;
}

void KivoShowProducts::RequestGamerInfoOnFailure(int errorCode, const std::string& errorMessage) {
  // Failure and cancel change only the status; the name and UUID of an earlier success stay on the
  // screen.
  m_status = text("RequestGamerInfoOnFailure: error={0} errorMessage={1}", {shown(errorCode), errorMessage});
}

void KivoShowProducts::RequestGamerInfoOnCancel() { m_status = "RequestGamerInfoOnCancel"; }

// --- life cycle ---

void KivoShowProducts::onCreate() {
  // Each registration here is undone in onDestroy, so the SDK does not keep calling an object that
  // is gone.
  KivoSDK::registerMenuAppearingListener(this);
  KivoSDK::registerPauseListener(this);
  KivoSDK::registerResumeListener(this);
  KivoSDK::registerRequestGamerInfoListener(this);
}

void KivoShowProducts::onDestroy() {
  KivoSDK::unregisterMenuAppearingListener(this);
  KivoSDK::unregisterPauseListener(this);
  KivoSDK::unregisterResumeListener(this);
  KivoSDK::unregisterRequestGamerInfoListener(this);
}

// Runs as a routine because the start-up has to wait over several frames for the plugin.
void KivoShowProducts::onStart() { startRoutine(StartUp()); }

engine::Routine KivoShowProducts::StartUp() {
  auto& map = m_focusManager.Mappings;
  // The first five buttons form a column from Exit down to Put Game Data, with Get Game Data to
  // the right of the last. Both data buttons lead up to Request Gamer Info, but going down from
  // there reaches Put Game Data only.
  map[m_btnExit.identity()] = {.Down = m_btn720.identity()};
  map[m_btn720.identity()] = {.Up = m_btnExit.identity(), .Down = m_btn1080.identity()};
  map[m_btn1080.identity()] = {.Up = m_btn720.identity(), .Down = m_btnRequestGamerInfo.identity()};
  map[m_btnRequestGamerInfo.identity()] = {.Up = m_btn1080.identity(), .Down = m_btnPutGameData.identity()};
  map[m_btnPutGameData.identity()] = {.Up = m_btnRequestGamerInfo.identity(), .Right = m_btnGetGameData.identity()};
  map[m_btnGetGameData.identity()] = {.Up = m_btnRequestGamerInfo.identity(), .Left = m_btnPutGameData.identity()};
  // Done before the wait, so the focus does not depend on the plugin being ready.
  m_focusManager.SetSelection(m_btnRequestGamerInfo.identity());
  while (!KivoSDK::isPluginInitComplete()) co_await engine::nextFrame();
  // Asked only once the plugin has finished starting; the screen shows the member's initial value
  // until then.
  m_isRunningOnKIVOHardware = KivoSDK::isRunningOnKIVOSupportedHardware();
}

bool KivoShowProducts::IsPressed() {
  // P is tested without a player index, while ENTER is asked of index 0.
  if (KivoSDK::KivoInput::GetButtonUp(KivoController::BUTTON_P)) return true;
  return KivoSDK::KivoInput::GetButtonUp(0, TolvaKendroKeyboard::ENTER);
}

void KivoShowProducts::onUpdate() {
  for (const auto& key : TolvaKendroKeyboard::KEYS) {
    // Key releases are only logged here; ENTER acts on the screen through IsPressed.
    if (KivoSDK::KivoInput::GetButtonUp(key.code)) engine::Log::info("Key Up: {0}", key.name);
  }
  using KivoSDK::KivoInput;
  // The directions are handled one after another, so two releases in one frame both count: Down
  // and Right together lead from Request Gamer Info through Put Game Data to Get Game Data.
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_DOWN)) m_focusManager.FocusDown();
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_LEFT)) m_focusManager.FocusLeft();
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_RIGHT)) m_focusManager.FocusRight();
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_UP)) m_focusManager.FocusUp();
}

// --- the screen ---

// No latch: a release stays reported all frame, so the action runs in every
// GUI pass of that frame.
bool KivoShowProducts::activated(engine::Gui& gui, const focus::ButtonToken& button, const char* caption) {
  const bool focused = m_focusManager.SelectedButton == button.identity();
  const bool clicked = focus::drawButton(gui, caption, focused, m_backgroundAtStart, {engine::height(BUTTON_HEIGHT)});
  // The button has been drawn by now, whatever the answer. A click works on any button, but P and
  // ENTER act only on the focused one, or a single release would trigger them all.
  return clicked || (focused && IsPressed());
}

void KivoShowProducts::beginIndentedRow(engine::Gui& gui) {
  // Leaves the row open: the caller adds the content and must close it with endHorizontal.
  gui.beginHorizontal();
  gui.space(ROW_INDENT);
}

void KivoShowProducts::onGui() {
  engine::Gui& gui = engine::Gui::current();
  engine::Engine& engine = sceneObject().engine();
  engine::Screen& screen = engine.screen();
  const engine::EngineInput& input = engine.input();
  // Taken before anything is drawn, because activated hands it to drawButton as the base colour of
  // each button.
  m_backgroundAtStart = gui.backgroundColor;
  gui.setMatrix(gui.scaleToScreen(DESIGN_SIZE));
  auto labelRow = [&](const std::string& label) {
    beginIndentedRow(gui);
    gui.label(label);
    gui.endHorizontal();
  };
  auto buttonRow = [&](const focus::ButtonToken& button, const char* caption) {
    beginIndentedRow(gui);
    // The answer is kept until the row is closed, so the action runs with the layout groups
    // balanced.
    const bool due = activated(gui, button, caption);
    gui.endHorizontal();
    return due;
  };

  for (int i = 0; i < 3; ++i) gui.label("");
  if (buttonRow(m_btnExit, "Exit")) {
    m_status = "Exiting...";
    // The plugin is shut down before the engine is asked to quit.
    KivoSDK::shutdown();
    screen.requestQuit();
  }
  gui.label("");
  if (buttonRow(m_btn720, "720p")) {
    m_status = "Setting 1280x720...";
    // Only the size and the full-screen mode change; the current refresh rate is passed back in.
    screen.setResolution(1280, 720, engine::FullScreenMode::ExclusiveFullScreen, screen.mode().refreshRate);
  }
  gui.label("");
  if (buttonRow(m_btn1080, "1080p")) {
    m_status = "Setting 1920x1080...";
    screen.setResolution(1920, 1080, engine::FullScreenMode::ExclusiveFullScreen, screen.mode().refreshRate);
  }
  gui.label("");

  const glm::vec2 mouse = input.mousePosition();
  beginIndentedRow(gui);
  // The engine's mouse position has two components, so Z is a constant 0.
  gui.label(text("Input: Mouse: X={0} Y={1} Z={2}", {shown(mouse.x), shown(mouse.y), shown(0.0f)}));
  gui.label(text("Buttons: Left={0} Right={1} Middle={2}", {shown(input.mouseButtonDown(0)),
                                                           shown(input.mouseButtonDown(1)),
                                                           shown(input.mouseButtonDown(2))}));
  gui.endHorizontal();

  using KivoSDK::KivoInput;
  const int kendroX = KivoInput::GetKendroMouseInfo(4);
  const int kendroY = KivoInput::GetKendroMouseInfo(5);
  const int kendroButtons = KivoInput::GetKendroMouseInfo(0);
  beginIndentedRow(gui);
  gui.label(text("Kendro: Mouse: X={0} Y={1} Z={2}",
                 {shown(kendroX), shown(kendroY), shown(KivoInput::GetKendroMouseInfo(3))}));
  // Each button is one bit of the value: 5 has bits 1 and 4 set, so Left and Middle read true and
  // Right false.
  gui.label(text("Buttons: Left={0} Right={1} Middle={2}",
                 {shown((kendroButtons & 1) != 0), shown((kendroButtons & 2) != 0), shown((kendroButtons & 4) != 0)}));
  gui.endHorizontal();
  // The lapboard counts pixels up from the bottom edge; the GUI units down from the top.
  const glm::vec2 unitsPerPixel = gui.screenSize() / glm::vec2(screen.width(), screen.height());
  // The shift of 5 pixels moves the mark left and up from the reported point. On a 720-line screen
  // at 1.5 units per pixel, a height of 100 gives (720 - 5 - 100) * 1.5 = 922.5 units from the
  // top.
  gui.label(engine::GuiRect{static_cast<float>(kendroX - 5) * unitsPerPixel.x,
                            static_cast<float>(screen.height() - 5 - kendroY) * unitsPerPixel.y, 10.0f, 20.0f},
            "x");

  labelRow(text("IsRunningOnKIVOHardware: {0}", {shown(m_isRunningOnKIVOHardware)}));
  labelRow(text("App Name: {0}", {KivoSDK::getStringResource("app_name")}));
  // Asked anew in each pass, so the line changes by itself once the plugin is ready.
  labelRow(KivoSDK::isPluginInitComplete() ? "KIVO Plugin: initialized" : "KIVO Plugin: initializing...");
  labelRow(text("State: {0}", {m_state}));
  labelRow(text("Status: {0}", {m_status}));
  gui.label("");
  labelRow(text("Gamer UUID: {0}", {m_gamerUUID}));
  labelRow(text("Gamer User Name: {0}", {m_gamerUsername}));
  if (buttonRow(m_btnRequestGamerInfo, "Request Gamer Info")) {
    // Set before the request, so an answer that arrives during the call is not overwritten. The
    // result comes through the RequestGamerInfo listener methods.
    m_status = "Requesting gamer info...";
    KivoSDK::requestGamerInfo();
  }
  gui.label("");
  gui.label("");

  beginIndentedRow(gui);
  // These two buttons share a row with the text field, so they call activated directly instead of
  // buttonRow, which would give each its own row.
  if (activated(gui, m_btnPutGameData, "Put Game Data")) {
    // Empty text is replaced in the member itself, so the field below shows the default that was
    // stored.
    if (m_gameData.empty()) m_gameData = DEFAULT_GAME_DATA;
    KivoSDK::putGameData(KEY_PUT_GAME_DATA, m_gameData);
  }
  // Replaces whatever was typed with the value stored under the same key that Put uses. The field
  // is drawn afterwards and shows it in the same pass.
  if (activated(gui, m_btnGetGameData, "Get Game Data")) m_gameData = KivoSDK::getGameData(KEY_PUT_GAME_DATA);
  gui.textField(m_gameData, {engine::width(TEXT_FIELD_WIDTH), engine::height(BUTTON_HEIGHT)});
  gui.endHorizontal();
}

// --- state ---

std::string KivoShowProducts::focusedButtonName() const {
  const focus::ButtonIdentity selected = m_focusManager.SelectedButton;
  // The captions repeat those passed in onGui, so a caption changed there must be changed here too
  // for the published focus to match the screen.
  const std::pair<const focus::ButtonToken*, const char*> buttons[] = {
      {&m_btnExit, "Exit"},
      {&m_btn720, "720p"},
      {&m_btn1080, "1080p"},
      {&m_btnRequestGamerInfo, "Request Gamer Info"},
      {&m_btnPutGameData, "Put Game Data"},
      {&m_btnGetGameData, "Get Game Data"},
  };
  for (const auto& [button, caption] : buttons) {
    if (button->identity() == selected) return caption;
  }
  // Reached when the selection matches none of the six buttons.
  return "none";
}

void KivoShowProducts::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("m_state", m_state, FieldAccess::ReadOnly);
  writer.field("m_status", m_status, FieldAccess::ReadOnly);
  writer.field("m_gamerUUID", m_gamerUUID, FieldAccess::ReadOnly);
  writer.field("m_gamerUsername", m_gamerUsername, FieldAccess::ReadOnly);
  writer.field("m_gameData", m_gameData, FieldAccess::ReadOnly);
  writer.field("m_isRunningOnKIVOHardware", m_isRunningOnKIVOHardware, FieldAccess::ReadOnly);
  writer.field("focus", focusedButtonName(), FieldAccess::ReadOnly);
}
