// The two-button menu of the navigation examples: D-pad releases move the
// focus between the buttons, the focused one is drawn on red, and a release
// of P (any player) or a click loads its scene. KivoSceneMain and
// KivoSceneGame are this menu with their own first button and scenes.
#pragma once

#include <string>

#include "engine/component.h"
#include "platform/input/focus_manager.h"

class KivoSceneMenu : public engine::Component {
 public:
  using FocusManager = focus::FocusManager;

  std::string NextScene;                   // setting: loaded by the first button
  std::string SplashScene = "SceneSplash";  // setting: loaded by "Reset to Splash Screen"

  const FocusManager& focus() const { return m_focusManager; }
  // The focused button's caption, or "none" before the menu starts.
  std::string focusedButtonName() const;
  void publishState(engine::StateWriter& writer) const override;

 protected:
  KivoSceneMenu(std::string nextScene, const char* nextSceneCaption)
      : NextScene(std::move(nextScene)), m_nextSceneCaption(nextSceneCaption) {}

  void onStart() override;

 private:
  void onUpdate() override;
  void onGui() override;

  const char* m_nextSceneCaption;
  FocusManager m_focusManager;
  focus::ButtonToken m_btnNextScene;  // "Load the Game Scene" or "Back to Main Scene"
  focus::ButtonToken m_btnSplashScreen;
};

class KivoSceneMain : public KivoSceneMenu {
 public:
  KivoSceneMain() : KivoSceneMenu("SceneGame", "Load the Game Scene") {}
};

class KivoSceneGame : public KivoSceneMenu {
 public:
  KivoSceneGame() : KivoSceneMenu("SceneMain", "Back to Main Scene") {}
};
