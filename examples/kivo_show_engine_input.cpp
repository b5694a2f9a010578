// The controller model, the lists and the console's button pictures of the
// input diagnostics.
#include "examples/kivo_show_engine_input.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/common.hpp>

#include "content/bitmap_drawable.h"
#include "content/texture_bitmap_conversion.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "examples/kivo_plot_axis_button.h"
#include "examples/kivo_plot_mesh_thumbstick.h"
#include "platform/engine_player.h"
#include "platform/input/debug_input.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"
#include "platform/kivo_sdk.h"

namespace {

using KivoSDK::KivoInput;
using tv::kivo::console::api::DebugInput;
using tv::kivo::console::api::KivoController;

constexpr float PushedThreshold = 0.25f;
constexpr float TiltDegrees = 15.0f;
// Green goes far beyond 1, so even a partial blend shows: a fifth of the way from Plain it is
// already 1 + 9 * 0.2 = 2.8.
const glm::vec4 Highlighted{0.0f, 10.0f, 0.0f, 1.0f};
const glm::vec4 Plain{1.0f};
constexpr float GradualRate = 10.0f;  // of the frame's time step
// UpdateHighlight clamps its factor to 1, so this value reaches the target colour in a single
// call.
constexpr float InstantFactor = 1000.0f;
// Where the sticks rest on the model, and how far a click sinks them.
constexpr glm::vec3 LeftStickRest{5.503977f, 1.127527f, -3.344945f};
constexpr glm::vec3 RightStickRest{-2.707688f, 1.11295f, -1.354063f};
constexpr float ClickedStickHeight = 0.75f;

constexpr int ListedAxes[] = {KivoController::AXIS_LS_X, KivoController::AXIS_LS_Y, KivoController::AXIS_RS_X,
                              KivoController::AXIS_RS_Y, KivoController::AXIS_L2,   KivoController::AXIS_R2};
constexpr int ListedButtons[] = {KivoController::BUTTON_P,         KivoController::BUTTON_M,
                                 KivoController::BUTTON_H,         KivoController::BUTTON_W,
                                 KivoController::BUTTON_L1,        KivoController::BUTTON_R1,
                                 KivoController::BUTTON_L3,        KivoController::BUTTON_R3,
                                 KivoController::BUTTON_DPAD_UP,   KivoController::BUTTON_DPAD_DOWN,
                                 KivoController::BUTTON_DPAD_RIGHT, KivoController::BUTTON_DPAD_LEFT};
// Pictures in the first row of image buttons; the rest go in the second.
constexpr size_t PicturesInFirstRow = 7;
// The lists are laid out for a full-HD screen and scaled to the one there is.
constexpr glm::vec2 GuiDesignSize{1920.0f, 1080.0f};
constexpr int ListFontSize = 14;

// The absolute value makes a push in either direction count; a reading of exactly 0.25 does not.
bool pushed(int player, int axis) { return std::abs(KivoInput::GetAxis(player, axis)) > PushedThreshold; }

void tilt(engine::MeshRenderer* part, glm::vec3 degrees) {
  if (part != nullptr) part->transform().setLocalEulerAngles(degrees);
}

// Covers a share of the remaining distance, so the part slows as it nears the target: with a
// factor of 0.02, a gap of 0.4 closes by 0.008 in the first call. The factor is not clamped here,
// so it must stay within 0 to 1 to avoid overshooting.
void moveToward(engine::MeshRenderer* part, glm::vec3 target, float factor) {
  if (part == nullptr) return;
  part->transform().setLocalPosition(glm::mix(part->transform().localPosition(), target, factor));
}

}  // namespace

void KivoShowEngineInput::onCreate() {
  // The global reference comes first because the activity wrapper is built from it; unlike a local
  // JNI reference, it stays valid after this call returns.
  m_activityReference = jni_bridge::GlobalReference(tv::kivo::engine::EnginePlayer::currentActivity());
  m_activity = tv::kivo::sdk::KivoEngineActivity(m_activityReference.get());
  // The SDK is handed this object itself, so each of the four registrations needs its counterpart
  // in onDestroy.
  KivoSDK::registerJoystickCalibrationListener(this);
  KivoSDK::registerMenuAppearingListener(this);
  KivoSDK::registerPauseListener(this);
  KivoSDK::registerResumeListener(this);

  m_backgroundBlack = engine::plainTexture({0.0f, 0.0f, 0.0f, 1.0f});
  // The skin is a member because onGui passes its address to the GUI on each pass.
  m_guiSkin = engine::GuiSkin::standard();
  m_guiSkin.label.normal.background = m_backgroundBlack;
  m_guiSkin.label.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  m_guiSkin.label.fontSize = ListFontSize;

  // Names and pictures are gathered once, in the order of Buttons. A code may yield a name, a
  // picture, both or neither, so an index into the pictures is not an index into Buttons.
  for (const int code : Buttons) {
    Setup(code);
    SetLabel(m_label, code);
  }
}

// PlayerNum is static and may still hold the player picked in an earlier instance, so the plots
// are brought into line before any button is clicked.
void KivoShowEngineInput::onStart() { UpdatePlayerButtons(); }

void KivoShowEngineInput::onDestroy() {
  KivoSDK::unregisterJoystickCalibrationListener(this);
  KivoSDK::unregisterMenuAppearingListener(this);
  KivoSDK::unregisterPauseListener(this);
  KivoSDK::unregisterResumeListener(this);
}

void KivoShowEngineInput::KivoMenuAppearing() { engine::Log::info("void KivoMenuAppearing()"); }
void KivoShowEngineInput::KivoOnPause() { engine::Log::info("void KivoOnPause()"); }
void KivoShowEngineInput::KivoOnResume() { engine::Log::info("void KivoOnResume()"); }
void KivoShowEngineInput::KivoOnJoystickCalibration() { engine::Log::info("void KivoOnJoystickCalibration()"); }

void KivoShowEngineInput::Setup(int keyCode) {
  std::shared_ptr<engine::Texture2D> picture;
  SetDrawable(picture, keyCode);
  // The pointer stays null when SetDrawable gives up early, so the list holds no empty entries and
  // onGui can draw each one unchecked.
  if (picture) m_controllerButtons.push_back(std::move(picture));
}

void KivoShowEngineInput::SetLabel(std::string& label, int keyCode) {
  const auto data = KivoController::getButtonData(keyCode);
  const std::optional<std::string> name = data ? data->buttonName() : std::nullopt;
  // A code with no data, no name or an empty name adds nothing; if that holds for all of them, the
  // label stays empty and the greeting is never written.
  if (!name || name->empty()) return;
  // The greeting starts with the first name the console knows.
  if (label.empty()) label = "Hello from Engine: ";
  label += *name + " ";
}

// Goes from button data to drawable to bitmap to texture and stops at the first one that is
// absent, leaving the caller's texture untouched.
void KivoShowEngineInput::SetDrawable(std::shared_ptr<engine::Texture2D>& texture, int keyCode) {
  const auto data = KivoController::getButtonData(keyCode);
  if (!data) return;
  const auto drawable = data->buttonDrawable();
  if (!drawable) return;
  const auto bitmap = Android::Graphics::Drawables::BitmapDrawable(*drawable).getBitmap();
  if (!bitmap) return;
  texture = content::bitmapToTexture(*bitmap, content::EmptyPicture::NoTexture);
}

void KivoShowEngineInput::UpdatePlayerButtons() {
  engine::Camera* camera = ThumbstickPlotCamera.get();
  if (camera == nullptr) return;
  // The axis chart is optional: without one on the camera's object, only the stick plots are
  // updated.
  if (auto* chart = camera->sceneObject().getComponent<KivoPlotAxisButton>()) chart->PlayerNum = PlayerNum;
  const std::vector<KivoPlotMeshThumbstick*> sticks = camera->sceneObject().getComponents<KivoPlotMeshThumbstick>();
  // The order of the components decides their role: the first plots the left stick and the second
  // the right. Further ones keep the axes they have but still follow the player.
  for (size_t i = 0; i < sticks.size(); ++i) {
    if (i == 0) {
      sticks[i]->AxisX = KivoController::AXIS_LS_X;
      sticks[i]->AxisY = KivoController::AXIS_LS_Y;
    } else if (i == 1) {
      sticks[i]->AxisX = KivoController::AXIS_RS_X;
      sticks[i]->AxisY = KivoController::AXIS_RS_Y;
    }
    sticks[i]->PlayerNum = PlayerNum;
  }
}

void KivoShowEngineInput::onPhysicsStep() {
  UpdateController();
  UpdateLabels();
}

void KivoShowEngineInput::UpdateController() {
  // Copied once so that both lambdas and the direct calls below read the same player throughout
  // the step.
  const int player = PlayerNum;
  auto axis = [player](int code) { return KivoInput::GetAxis(player, code); };
  auto held = [player](int code) { return KivoInput::GetButton(player, code); };

  UpdateHighlight(RendererAxisLeft.get(), pushed(player, KivoController::AXIS_LS_X) ||
                                              pushed(player, KivoController::AXIS_LS_Y),
                  false);
  // The stick's Y axis turns the part about x and its X axis about z; an axis value of 0.5 gives
  // 7.5 degrees.
  tilt(RendererAxisLeft.get(),
       {axis(KivoController::AXIS_LS_Y) * TiltDegrees, 0.0f, axis(KivoController::AXIS_LS_X) * TiltDegrees});
  UpdateHighlight(RendererAxisRight.get(), pushed(player, KivoController::AXIS_RS_X) ||
                                               pushed(player, KivoController::AXIS_RS_Y),
                  false);
  tilt(RendererAxisRight.get(),
       {axis(KivoController::AXIS_RS_Y) * TiltDegrees, 0.0f, axis(KivoController::AXIS_RS_X) * TiltDegrees});
  // Triggers turn about x only and in the negative sense, so a value of 1 gives -15 degrees.
  tilt(RendererLT.get(), {axis(KivoController::AXIS_L2) * -TiltDegrees, 0.0f, 0.0f});
  tilt(RendererRT.get(), {axis(KivoController::AXIS_R2) * -TiltDegrees, 0.0f, 0.0f});

  // The fixed time step serves as the blend factor, so the sticks sink and rise gradually over
  // many physics steps.
  const float step = static_cast<float>(sceneObject().engine().clock().fixedDeltaTime());
  glm::vec3 left = LeftStickRest;
  // Only the height of the target changes. Once the click is released the target is the rest
  // position again, and the stick eases back up by the same route.
  if (held(KivoController::BUTTON_L3)) left.y = ClickedStickHeight;
  moveToward(RendererAxisLeft.get(), left, step);
  glm::vec3 right = RightStickRest;
  if (held(KivoController::BUTTON_R3)) right.y = ClickedStickHeight;
  moveToward(RendererAxisRight.get(), right, step);

  // Last, so the sticks end each step in the colour their click gives.
  const std::pair<const Part*, bool> instant[] = {
      {&RendererButtonP, held(KivoController::BUTTON_P)},
      {&RendererButtonM, held(KivoController::BUTTON_M)},
      {&RendererButtonH, held(KivoController::BUTTON_H)},
      {&RendererButtonW, held(KivoController::BUTTON_W)},
      {&RendererAxisLeft, held(KivoController::BUTTON_L3)},
      {&RendererAxisRight, held(KivoController::BUTTON_R3)},
      {&RendererLB, held(KivoController::BUTTON_L1)},
      {&RendererRB, held(KivoController::BUTTON_R1)},
      {&RendererLT, axis(KivoController::AXIS_L2) > PushedThreshold},
      {&RendererRT, axis(KivoController::AXIS_R2) > PushedThreshold},
      {&RendererDpadUp, held(KivoController::BUTTON_DPAD_UP)},
      {&RendererDpadDown, held(KivoController::BUTTON_DPAD_DOWN)},
      {&RendererDpadLeft, held(KivoController::BUTTON_DPAD_LEFT)},
      {&RendererDpadRight, held(KivoController::BUTTON_DPAD_RIGHT)},
  };
  // The table holds pointers to the handles, and each is resolved only here; a part that is not
  // assigned gives null, which UpdateHighlight skips.
  for (const auto& [part, highlight] : instant) UpdateHighlight(part->get(), highlight, true);
}

void KivoShowEngineInput::UpdateHighlight(engine::MeshRenderer* renderer, bool highlight, bool instant) {
  if (renderer == nullptr) return;
  const float factor = instant ? InstantFactor
                               : GradualRate * static_cast<float>(sceneObject().engine().clock().deltaTime());
  engine::Material& material = renderer->material();
  // The blend starts from the material's present colour, so repeated gradual calls add up to a
  // fade: a time step of 0.016 s moves it 16 % of the way. The clamp keeps a long step, such as
  // 0.2 s with its factor of 2, from overshooting.
  material.setColor(glm::mix(material.color(), highlight ? Highlighted : Plain, std::clamp(factor, 0.0f, 1.0f)));
}

void KivoShowEngineInput::UpdateLabels() {
  // Until the SDK has a list, the labels keep what they held before.
  if (!KivoSDK::Joysticks) return;
  const auto& names = *KivoSDK::Joysticks;
  // Runs to the longer of the two lists, so slots beyond the reported names are reset to "N/A";
  // the check before the assignment keeps extra names out of the fixed array.
  for (size_t i = 0; i < m_controllers.size() || i < names.size(); ++i) {
    std::string name = i < names.size() && names[i] ? *names[i] : "N/A";
    // The star goes on the chosen player's slot even when it has no joystick, giving "*N/A".
    // PlayerNum counts from 0, as the slots do.
    if (static_cast<int>(i) == PlayerNum) name = "*" + name;
    if (i < m_controllers.size()) m_controllers[i] = std::move(name);
  }
}

void KivoShowEngineInput::UpdateLabelAxis(std::string& field, int axis) {
  // Replaces the whole text, which lets onGui reuse one string for all its axis and button lines.
  field = engine::formatText("KivoController.{0}={1}", {DebugInput::DebugGetAxisName(axis),
                                                         engine::toLogText(KivoInput::GetAxis(PlayerNum, axis))});
}

void KivoShowEngineInput::UpdateLabelButton(std::string& field, int button) {
  field = engine::formatText("KivoController.{0}={1}", {DebugInput::DebugGetButtonName(button),
                                                         engine::toLogText(KivoInput::GetButton(PlayerNum, button))});
}

void KivoShowEngineInput::onGui() {
  engine::Gui& gui = engine::Gui::current();
  gui.setMatrix(gui.scaleToScreen(GuiDesignSize));
  const float screenWidth = gui.screenSize().x;
  auto beginRow = [&] {
    gui.beginHorizontal({engine::width(screenWidth)});
    // The leading space takes up the spare width and pushes the row's content to the right edge.
    // Each beginRow needs an endHorizontal from the caller.
    gui.flexibleSpace();
  };
  std::string text;

  gui.setSkin(&m_guiSkin);
  gui.space(40.0f);
  beginRow();
  gui.label(engine::formatText("isRunningOnKIVOSupportedHardware: {0}",
                               {engine::toLogText(KivoSDK::isRunningOnKIVOSupportedHardware())}),
            {engine::width(300.0f)});
  gui.endHorizontal();

  gui.space(5.0f);
  beginRow();
  gui.beginVertical();
  gui.label("KIVO Axises:");
  for (const int axis : ListedAxes) {
    UpdateLabelAxis(text, axis);
    gui.label(text);
  }
  gui.endVertical();
  gui.beginVertical();
  gui.label("KIVO Buttons:");
  for (const int button : ListedButtons) {
    UpdateLabelButton(text, button);
    gui.label(text);
  }
  const engine::WallClockTime now = sceneObject().engine().clock().wallClock();
  // A press is reported only briefly, so it is stretched into a time limit: the line below reads
  // true for one second after the latest press. The limit starts at the minimum time, so it reads
  // false before the first one.
  if (KivoInput::GetButtonDown(PlayerNum, KivoController::BUTTON_MENU)) m_menuDetected = now + std::chrono::seconds(1);
  gui.label(engine::formatText("KivoController.BUTTON_MENU={0}", {engine::toLogText(now < m_menuDetected)}));
  gui.endVertical();
  // The player and cursor buttons are drawn without the black label skin, which is set again for
  // the lists below.
  gui.setSkin(nullptr);
  gui.beginVertical();
  for (int player = 0; player < KivoController::MAX_CONTROLLERS; ++player) {
    // The chosen player is bracketed: with player 0 chosen and connected and player 1 absent, the
    // captions are "[JOY0] |=" and "JOY1 |X".
    const char* pattern = player == PlayerNum ? "[JOY{0}]{1}" : "JOY{0}{1}";
    const char* connected = KivoInput::IsControllerConnected(player) ? " |=" : " |X";
    if (gui.button(engine::formatText(pattern, {std::to_string(player), connected}), {engine::height(60.0f)})) {
      // The index must change before the call, because UpdatePlayerButtons copies it into the
      // plots.
      PlayerNum = player;
      UpdatePlayerButtons();
    }
  }
  gui.endVertical();
  if (gui.button("Hide Cursor")) KivoController::showCursor(false);
  gui.endHorizontal();

  gui.setSkin(&m_guiSkin);
  beginRow();
  gui.beginVertical({engine::width(300.0f)});
  gui.label("Controllers:");
  gui.beginVertical();
  for (size_t i = 0; i < m_controllers.size(); ++i) {
    // Numbered from 1, unlike the JOY buttons: the slot of JOY0 is listed as "1=".
    gui.label(engine::formatText("{0}={1}", {std::to_string(i + 1), m_controllers[i]}));
  }
  gui.endVertical();
  gui.endVertical();
  gui.endHorizontal();

  beginRow();
  gui.label(m_label);
  gui.endHorizontal();

  // Clicking a picture does nothing: the buttons only show them.
  beginRow();
  // The minimum guards against fewer than seven pictures. With all 13 present this row shows seven
  // and the next six; with seven or fewer the second loop does not run.
  for (size_t i = 0; i < std::min(PicturesInFirstRow, m_controllerButtons.size()); ++i) {
    gui.button(m_controllerButtons[i]);
  }
  gui.endHorizontal();
  beginRow();
  for (size_t i = PicturesInFirstRow; i < m_controllerButtons.size(); ++i) gui.button(m_controllerButtons[i]);
  gui.endHorizontal();
  // Takes the member skin off again, so the GUI does not keep pointing at it after this pass.
  gui.setSkin(nullptr);
}

void KivoShowEngineInput::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("PlayerNum", PlayerNum);
  for (size_t i = 0; i < m_controllers.size(); ++i) {
    // The published names count from 1, so slot 0 appears as m_controller1.
    writer.field("m_controller" + std::to_string(i + 1), m_controllers[i], engine::FieldAccess::ReadOnly);
  }
  writer.field("m_label", m_label, engine::FieldAccess::ReadOnly);
  writer.field("m_controllerButtons", static_cast<int>(m_controllerButtons.size()), engine::FieldAccess::ReadOnly);
}
