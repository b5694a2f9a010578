// One chosen controller shown three ways: the parts of a 3D controller model
// light up and tilt with it, the GUI lists its axes and buttons with the
// attached controllers, and the console's own names and pictures of the
// buttons are shown; GUI buttons pick the player and hide the cursor.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/gui_style.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/texture.h"
#include "platform/java/java_reference.h"
#include "platform/kivo_engine_activity.h"
#include "platform/kivo_sdk_listeners.h"

class KivoShowEngineInput : public engine::Component,
                            public KivoSDK::IJoystickCalibrationListener,
                            public KivoSDK::IMenuAppearingListener,
                            public KivoSDK::IPauseListener,
                            public KivoSDK::IResumeListener {
 public:
  using Part = engine::Handle<engine::MeshRenderer>;

  // The player index shown, shared by every instance.
  static inline int PlayerNum = 0;

  Part RendererAxisLeft, RendererAxisRight, RendererButtonW, RendererButtonP, RendererButtonM, RendererButtonH,
      RendererDpadDown, RendererDpadLeft, RendererDpadRight, RendererDpadUp, RendererLB, RendererLT, RendererRB,
      RendererRT;
  // Carries the plots, which follow the player shown.
  engine::Handle<engine::Camera> ThumbstickPlotCamera;

  // The buttons whose names and pictures come from the console.
  static constexpr std::array<int, 13> Buttons{96, 99, 100, 97, 102, 106, 103, 107, 20, 21, 22, 19, 82};

  // The joystick names as last listed, "N/A" where there is none.
  const std::array<std::string, 8>& controllers() const { return m_controllers; }
  const std::vector<std::shared_ptr<engine::Texture2D>>& controllerButtons() const { return m_controllerButtons; }
  const std::string& label() const { return m_label; }

  void KivoMenuAppearing() override;
  void KivoOnPause() override;
  void KivoOnResume() override;
  void KivoOnJoystickCalibration() override;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onGui() override;
  void onDestroy() override;

 private:
  void Setup(int keyCode);
  void SetLabel(std::string& label, int keyCode);
  void SetDrawable(std::shared_ptr<engine::Texture2D>& texture, int keyCode);
  void UpdatePlayerButtons();
  void UpdateLabels();
  void UpdateController();
  // "KivoController.NAME=value" of the shown player's axis or button.
  void UpdateLabelAxis(std::string& field, int axis);
  void UpdateLabelButton(std::string& field, int button);
  void UpdateHighlight(engine::MeshRenderer* renderer, bool highlight, bool instant);

  engine::GuiSkin m_guiSkin;
  std::shared_ptr<engine::Texture2D> m_backgroundBlack;
  std::array<std::string, 8> m_controllers;  // joysticks 1 to 8
  engine::WallClockTime m_menuDetected = engine::WallClockTime::min();
  jni_bridge::GlobalReference m_activityReference;
  tv::kivo::sdk::KivoEngineActivity m_activity{nullptr};
  std::vector<std::shared_ptr<engine::Texture2D>> m_controllerButtons;
  std::string m_label;
};
