// KivoShowProducts: the gamer services screen. Asks for the signed-in gamer,
// writes and reads back one key-value pair, shows the app name, the hardware
// answer, the plugin's start-up, the last pause, resume or menu event and both
// mice, switches to 720p or 1080p and quits. Buttons are reached with the
// D-pad through a focus map and act on a release of P or Enter, or a click.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "platform/input/focus_manager.h"
#include "platform/kivo_sdk_listeners.h"

namespace engine {
class Gui;
}

class KivoShowProducts : public engine::Component,
                         public KivoSDK::IMenuAppearingListener,
                         public KivoSDK::IPauseListener,
                         public KivoSDK::IResumeListener,
                         public KivoSDK::IRequestGamerInfoListener {
 public:
  using FocusManager = focus::FocusManager;

  static constexpr const char* KEY_PUT_GAME_DATA = "ShowProductsExample";
  // Stored by "Put Game Data" when the text field is empty.
  static constexpr const char* DEFAULT_GAME_DATA = "This is a test!!!!";

  void KivoMenuAppearing() override;
  void KivoOnPause() override;
  void KivoOnResume() override;
  void RequestGamerInfoOnSuccess(const KivoSDK::GamerInfo& gamerInfo) override;
  void RequestGamerInfoOnFailure(int errorCode, const std::string& errorMessage) override;
  void RequestGamerInfoOnCancel() override;

  // P released by any player in the last frame, or else Enter by player 0.
  static bool IsPressed();

  // --- what the screen shows, read by the state dump and tests ---
  const std::string& state() const { return m_state; }
  const std::string& status() const { return m_status; }
  const std::string& gamerUUID() const { return m_gamerUUID; }
  const std::string& gamerUsername() const { return m_gamerUsername; }
  const std::string& gameData() const { return m_gameData; }
  bool isRunningOnKIVOHardware() const { return m_isRunningOnKIVOHardware; }
  const FocusManager& focus() const { return m_focusManager; }
  // The focused button's caption, or "none".
  std::string focusedButtonName() const;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void onUpdate() override;
  void onGui() override;

  // Focus map first; then, once the plugin is up, the hardware answer.
  engine::Routine StartUp();
  // Draws the button, answers whether its action runs in this pass.
  bool activated(engine::Gui& gui, const focus::ButtonToken& button, const char* caption);
  void beginIndentedRow(engine::Gui& gui);

  FocusManager m_focusManager;
  std::string m_state;
  std::string m_status;
  std::string m_gamerUUID;
  std::string m_gamerUsername;
  std::string m_gameData;
  bool m_isRunningOnKIVOHardware = false;
  focus::ButtonToken m_btnPutGameData, m_btnGetGameData, m_btnRequestGamerInfo, m_btn720, m_btn1080, m_btnExit;
  glm::vec4 m_backgroundAtStart{1.0f};
};
