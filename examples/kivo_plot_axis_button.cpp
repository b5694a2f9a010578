// The axis and button strip chart.
#include "examples/kivo_plot_axis_button.h"

#include <cmath>

#include "engine/engine.h"
#include "platform/input/kivo_input.h"

namespace {

// Draws a player's input as rows of a pixel buffer used as a ring: m_timeIndex is the row to write
// next, and after the last row it wraps to overwrite the oldest. Every update checks two separate
// timers, one for writing a row and one for uploading the pixels and scrolling the material.
// onEnable has to create the buffer and fill the code lists first.
constexpr int PixelsPerColumn = 4;
constexpr float AxisThreshold = 0.25f;
constexpr auto RowPeriod = std::chrono::milliseconds(200);
constexpr auto UploadPeriod = std::chrono::milliseconds(100);

engine::WallClockTime now() { return engine::Engine::current().clock().wallClock(); }

// The green channel grades the columns from left to right.
uint8_t columnShade(int offset, int size) {
  // Offset 40 in a width of 128 gives 0.3125 * 255 = 79.69, cut to 79.
  return static_cast<uint8_t>(static_cast<float>(offset) / static_cast<float>(size) * 255.0f);
}

}  // namespace

void KivoPlotAxisButton::onEnable() {
  m_plot.create(TextureSize);
  std::fill(m_plot.pixels().begin(), m_plot.pixels().end(), engine::Color32{0, 0, 0, 0});
  m_plot.upload();
  if (PlotMaterial) PlotMaterial->setMainTexture(m_plot.texture());
  // List order sets the column order: the six axes take pixels 0 to 23 of a row, the thirteen
  // buttons 24 to 75.
  m_plotAxises = {0, 1, 11, 14, 17, 18};
  m_plotButtons = {96, 99, 100, 97, 102, 103, 106, 107, 19, 20, 22, 21, 82};
}

void KivoPlotAxisButton::onDisable() { m_plot.release(PlotMaterial.get()); }

void KivoPlotAxisButton::onUpdate() {
  // The timer starts at the minimum, so the first update writes a row at once.
  if (m_inputTimer < now()) {
    m_inputTimer = now() + RowPeriod;
    UpdateTexture();
    // Moves on only after the row is written; with 128 rows, 127 is followed by 0. The size test
    // avoids a modulo by zero.
    m_timeIndex = TextureSize > 0 ? (m_timeIndex + 1) % TextureSize : 0;
  }
  ApplyTexture();
}

void KivoPlotAxisButton::UpdateTexture() {
  const int rowStart = TextureSize * m_timeIndex;
  int offset = 0;
  for (int axis : m_plotAxises) {
    // The absolute value lights the column for a push either way; exactly 0.25 stays dark.
    const bool pushed = std::abs(KivoSDK::KivoInput::GetAxis(PlayerNum, axis)) > AxisThreshold;
    // Unlit columns are written too, because a reused row still holds the pixels of the previous
    // pass.
    PrintPixel(rowStart + offset, pushed ? engine::Color32{255, columnShade(offset, TextureSize), 0, 255}
                                         : engine::Color32{0, 0, 0, 0});
    offset += PixelsPerColumn;
  }
  for (int button : m_plotButtons) {
    const bool changed = KivoSDK::KivoInput::GetButtonDown(PlayerNum, button) ||
                         KivoSDK::KivoInput::GetButtonUp(PlayerNum, button);
    PrintPixel(rowStart + offset, changed ? engine::Color32{0, columnShade(offset, TextureSize), 255, 255}
                                          : engine::Color32{0, 0, 0, 0});
    offset += PixelsPerColumn;
  }
}

void KivoPlotAxisButton::PrintPixel(int index, engine::Color32 color) {
  auto& pixels = m_plot.pixels();
  for (int i = index; i < index + PixelsPerColumn; ++i) {
    // A texture narrower than the columns keeps what fits.
    if (i >= 0 && static_cast<size_t>(i) < pixels.size()) pixels[static_cast<size_t>(i)] = color;
  }
}

void KivoPlotAxisButton::ApplyTexture() {
  if (!(m_renderTimer < now())) return;
  m_renderTimer = now() + UploadPeriod;
  m_plot.upload();
  // m_timeIndex is already past the newest row here.
  PlotTexture::scrollTo(PlotMaterial.get(), m_timeIndex, TextureSize);
}

void KivoPlotAxisButton::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("PlayerNum", PlayerNum);
  writer.field("TextureSize", TextureSize);
  writer.field("m_timeIndex", m_timeIndex, engine::FieldAccess::ReadOnly);
}
