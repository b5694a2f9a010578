// A scrolling strip chart of one player's controller: a row every 200 ms with
// a column of 4 pixels per axis (lit while pushed past 0.25) and per button
// (lit when it went down or up in that frame), uploaded every 100 ms.
#pragma once

#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/material.h"
#include "examples/plot_texture.h"

class KivoPlotAxisButton : public engine::Component {
 public:
  int PlayerNum = 0;
  std::shared_ptr<engine::Material> PlotMaterial;
  int TextureSize = 128;

  const PlotTexture& plot() const { return m_plot; }
  int timeIndex() const { return m_timeIndex; }
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void UpdateTexture();
  void PrintPixel(int index, engine::Color32 color);
  void ApplyTexture();

  PlotTexture m_plot;
  int m_timeIndex = 0;
  std::vector<int> m_plotAxises;
  std::vector<int> m_plotButtons;
  engine::WallClockTime m_inputTimer = engine::WallClockTime::min();
  engine::WallClockTime m_renderTimer = engine::WallClockTime::min();
};
