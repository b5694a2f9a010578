// PauseMenu: pauses the game scene when player 1's menu button goes down (the
// keyboard's Escape), when the console pauses the game or brings up its system
// menu (it listens to KivoSDK while it lives), or when Pause() is called, with
// game time, movement and sound frozen in GS_PAUSE, and shows an overlay whose
// Resume, Back to title and Quit are chosen with the D-pad (or the left stick)
// and P. Resuming restores the state from before the pause; the console's
// resume ends only a pause the console itself began.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/e_game_state.h"
#include "platform/kivo_sdk_listeners.h"

class PauseMenu : public engine::Component,
                  public KivoSDK::IPauseListener,
                  public KivoSDK::IResumeListener,
                  public KivoSDK::IMenuAppearingListener {
 public:
  enum EChoice { CHOICE_RESUME = 0, CHOICE_BACK_TO_TITLE = 1, CHOICE_QUIT = 2 };
  static constexpr int TITLE_SCENE = 1;

  // Settings: the overlay, inactive while the game runs, and its three lines.
  engine::Handle<engine::SceneObject> m_overlay;
  std::array<engine::Handle<engine::TextLabel>, 3> m_choices;

  // Run-time state.
  bool m_isPaused = false;
  // The console paused the game (its "onPause"), so its resume may end the pause.
  bool m_pausedByConsole = false;
  int m_selected = CHOICE_RESUME;
  EGameState m_stateBeforePause = GS_LOGO;

  void Pause();
  // Takes effect late in the frame, so the P that chose it reaches nothing else.
  void Choose(int choice);

  // The console's platform events.
  void KivoOnPause() override;
  void KivoOnResume() override;
  void KivoMenuAppearing() override;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onLateUpdate() override;
  // A scene left while paused leaves time and sound running again; the
  // registries forget the menu.
  void onDestroy() override;

 private:
  void restoreTimeAndSound();
  void showSelection();
  // Up or down newly pressed on the D-pad or the stick: -1, 1, or 0.
  int navigation();

  double m_timeScaleBeforePause = 1.0;
  int m_lastNavigation = 0;
  int m_pendingChoice = -1;
};
