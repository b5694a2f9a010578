// The frames-per-second chart.
#include "examples/kivo_plot_fps.h"

#include "engine/engine.h"

namespace {
// Counts late updates and draws the last finished count as one bar per render. onLateUpdate closes
// a count about once a second, onPostRender writes the row and then advances m_timeIndex, which
// wraps, and onPhysicsStep uploads the pixels and scrolls the material.
engine::WallClockTime now() { return engine::Engine::current().clock().wallClock(); }
}  // namespace

void KivoPlotFPS::onEnable() {
  m_plot.create(TextureSize);
  if (PlotMaterial) PlotMaterial->setMainTexture(m_plot.texture());
}

void KivoPlotFPS::onDisable() { m_plot.release(PlotMaterial.get()); }

void KivoPlotFPS::onLateUpdate() {
  ++m_updateCount;
  // The timer starts at the minimum, so the first call already closes a count of 1.
  if (m_updateTimer < now()) {
    m_updateLastCount = m_updateCount;
    m_updateCount = 0;
    m_updateTimer = now() + std::chrono::seconds(1);
  }
}

void KivoPlotFPS::onPostRender() {
  if (!m_plot.exists()) return;
  UpdateTexture();
  m_timeIndex = TextureSize > 0 ? (m_timeIndex + 1) % TextureSize : 0;
}

void KivoPlotFPS::onPhysicsStep() {
  m_plot.upload();
  PlotTexture::scrollTo(PlotMaterial.get(), m_timeIndex, TextureSize);
}

void KivoPlotFPS::UpdateTexture() {
  const int n = TextureSize;
  if (n <= 0) return;
  const int mark30 = n - n * 30 / 100;
  const int mark60 = n - n * 60 / 100;
  // With n = 128 and 60 frames, 7680 / 100 is cut to 76, so the bar starts at 52. Above 100 frames
  // the start is negative and the bar fills the row.
  const int barStart = n - n * m_updateLastCount / 100;
  auto& pixels = m_plot.pixels();
  const size_t rowStart = static_cast<size_t>(n) * static_cast<size_t>(m_timeIndex);
  for (int i = 0; i < n; ++i) {
    engine::Color32 color;
    // The marks are tested first, so they stay visible over both bar and background.
    if (i == mark30) {
      color = {255, 0, 0, 255};
    } else if (i == mark60) {
      color = {0, 255, 0, 255};
    } else if (i < barStart) {
      color = BackgroundColor;
    } else {
      color = {255, static_cast<uint8_t>(static_cast<float>(i) / static_cast<float>(n) * 255.0f), 0, 255};
    }
    pixels[rowStart + static_cast<size_t>(i)] = color;
  }
}

void KivoPlotFPS::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("TextureSize", TextureSize);
  writer.field("m_updateLastCount", m_updateLastCount, engine::FieldAccess::ReadOnly);
  writer.field("m_timeIndex", m_timeIndex, engine::FieldAccess::ReadOnly);
}
