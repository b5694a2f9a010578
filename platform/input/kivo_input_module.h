// The UI navigation input module: one player's console controller drives the
// engine's UI (D-pad and left stick move the selection, P submits, W cancels)
// and a mouse, where there is one, points, clicks, drags and scrolls.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui_pointer_input_module.h"

namespace tv::kivo::sdk {

class KivoInputModule : public engine::PointerInputModule {
 public:
  int m_PlayerNum = 0;  // 0-based player index whose controller drives the UI

  float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
  void setInputActionsPerSecond(float rate) { m_InputActionsPerSecond = rate; }
  bool allowActivationOnMobileDevice() const { return m_AllowActivationOnMobileDevice; }
  void setAllowActivationOnMobileDevice(bool allow) { m_AllowActivationOnMobileDevice = allow; }

  void process() override;
  bool shouldActivateModule() const override;
  void deactivateModule() override;
  void activateModule() override;
  void updateModule() override;
  bool isModuleSupported() const override;

  void publishState(engine::StateWriter& writer) const override;

 private:
  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  bool AllowMoveEventProcessing(float time) const;
  glm::vec2 GetRawMoveVector() const;
  void ProcessMouseEvent();
  void ProcessMousePress(engine::MouseButtonEventData& data);
  static bool UseMouse(bool pressed, bool released, const engine::PointerEventData& pointerData);

  float m_NextAction = 0.0f;  // unscaled time from which a move may repeat
  glm::vec2 m_LastMousePosition{0.0f};
  glm::vec2 m_MousePosition{0.0f};
  float m_InputActionsPerSecond = 10.0f;
  bool m_AllowActivationOnMobileDevice = false;
};

}  // namespace tv::kivo::sdk
