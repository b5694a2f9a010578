// The splash: fades the splash material's "_Color" alpha in, holds it, fades
// it out by the device's clock, then loads the next scene. The material is
// left transparent when the splash is enabled and when it is destroyed, so a
// later use starts from nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/material.h"

class KivoSceneSplash : public engine::Component {
 public:
  std::string NextScene = "SceneMain";
  std::shared_ptr<engine::Material> SplashMaterial;
  int TransitionIn = 1500;    // ms
  int TransitionStay = 2000;  // ms
  int TransitionOut = 1500;   // ms
  float Alpha = 0.0f;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void clearMaterial();

  engine::WallClockTime m_timerIn = engine::WallClockTime::min();
  engine::WallClockTime m_timerStay = engine::WallClockTime::min();
  engine::WallClockTime m_timerOut = engine::WallClockTime::min();
};
