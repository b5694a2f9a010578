// A scrolling chart of frames per second: after its camera renders, a row
// whose bar fills from the right end (the whole row stands for 100 frames
// per second), with marks at 30 (red) and 60 (green); uploaded each physics step.
#pragma once

#include <memory>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/texture.h"
#include "examples/plot_texture.h"

class KivoPlotFPS : public engine::Component {
 public:
  std::shared_ptr<engine::Material> PlotMaterial;
  int TextureSize = 128;
  engine::Color32 BackgroundColor{0, 0, 0, 0};

  const PlotTexture& plot() const { return m_plot; }
  int lastCount() const { return m_updateLastCount; }
  int timeIndex() const { return m_timeIndex; }
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;
  void onPostRender() override;
  void onPhysicsStep() override;

 private:
  void UpdateTexture();

  int m_updateLastCount = 0;
  int m_updateCount = 0;
  engine::WallClockTime m_updateTimer = engine::WallClockTime::min();
  PlotTexture m_plot;
  int m_timeIndex = 0;
};
