// A trace of where one stick has been, on a square texture shown by a copy of
// a mesh's material: a first visit marks a pixel green, revisits whiten it.
// Once a second the counts of pixels visited once and revisited become the
// label; W of the plot's player clears every stick plot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "examples/plot_texture.h"

class KivoPlotMeshThumbstick : public engine::Component {
 public:
  int PlayerNum = 0;
  int AxisX = 0;
  int AxisY = 0;
  engine::Handle<engine::MeshRenderer> PlotMesh;
  int TextureSize = 128;
  std::string m_label;
  glm::vec2 m_labelPosition{0.0f};  // (0, 0) hides the label

  const PlotTexture& plot() const { return m_plot; }
  const std::vector<float>& visits() const { return m_pixelVs; }
  int pixelCount() const { return m_pixelCount; }
  int updatePixelCount() const { return m_updatePixelCount; }
  const std::shared_ptr<engine::Material>& plotMaterial() const { return PlotMaterial; }
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onGui() override;

 private:
  void ClearTexture();
  void UpdateCounts();
  void UpdateTexture();

  static std::vector<engine::Handle<KivoPlotMeshThumbstick>>& plots();

  std::shared_ptr<engine::Material> PlotMaterial;
  PlotTexture m_plot;
  std::vector<float> m_pixelVs;  // -1 never visited, 0 visited once, above 0 revisited
  int m_lastX = -2;
  int m_lastY = -2;
  int m_pixelCount = 0;
  int m_updatePixelCount = 0;
  float m_pixelRatio = 0.0f;
  engine::WallClockTime m_timerText = engine::WallClockTime::min();
  engine::WallClockTime m_timerTexture = engine::WallClockTime::min();
  float m_increment = 0.03125f;
};
