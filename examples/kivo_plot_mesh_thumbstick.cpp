// The stick trace plot.
#include "examples/kivo_plot_mesh_thumbstick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/gui.h"
#include "platform/input/kivo_input.h"

namespace {

// Maps a stick's position to a pixel on every update and colours it by how often the stick has
// come there. m_pixelVs holds the visit values and the plot's pixels their colours, under the same
// index, so ClearTexture resets both together. Uploading and counting run on slower timers of
// their own. Enabled plots enter themselves in a shared list, through which one plot's button
// press clears them all.
constexpr int BUTTON_W = 97;
const engine::Color32 PlotBackground{0, 0, 0, 128};  // half see-through black
constexpr auto UploadPeriod = std::chrono::milliseconds(100);
constexpr auto TextPeriod = std::chrono::milliseconds(1000);

engine::WallClockTime now() { return engine::Engine::current().clock().wallClock(); }

// Clamped first, because converting a float beyond a byte's range is undefined.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

}  // namespace

std::vector<engine::Handle<KivoPlotMeshThumbstick>>& KivoPlotMeshThumbstick::plots() {
  // Handles are tested before use, so an entry whose plot is gone can be skipped or dropped.
  static std::vector<engine::Handle<KivoPlotMeshThumbstick>> enabled;
  return enabled;
}

void KivoPlotMeshThumbstick::onEnable() {
  m_plot.create(TextureSize);
  // Sized from the pixel buffer, so this must follow create.
  m_pixelVs.assign(m_plot.pixels().size(), -1.0f);
  if (engine::MeshRenderer* mesh = PlotMesh.get(); mesh != nullptr && mesh->sharedMaterial()) {
    // A copy keeps this plot's texture off other meshes that share the material.
    PlotMaterial = mesh->sharedMaterial()->copy();
    mesh->setSharedMaterial(PlotMaterial);
  }
  if (PlotMaterial) PlotMaterial->setMainTexture(m_plot.texture());
  ClearTexture();
  plots().emplace_back(this);
}

void KivoPlotMeshThumbstick::onDisable() {
  m_plot.release(PlotMaterial.get());
  m_pixelVs.clear();
  // Also drops entries whose plot no longer exists.
  std::erase_if(plots(), [this](const auto& plot) { return !plot || plot == this; });
}

void KivoPlotMeshThumbstick::ClearTexture() {
  std::fill(m_plot.pixels().begin(), m_plot.pixels().end(), PlotBackground);
  std::fill(m_pixelVs.begin(), m_pixelVs.end(), -1.0f);
  m_plot.upload();
  m_pixelCount = 0;
  m_updatePixelCount = 0;
  m_pixelRatio = 0.0f;
}

void KivoPlotMeshThumbstick::onUpdate() {
  if (!m_plot.exists()) return;
  UpdateTexture();
  if (m_timerTexture < now()) {
    m_timerTexture = now() + UploadPeriod;
    m_plot.upload();
  }
  if (m_timerText < now()) {
    m_timerText = now() + TextPeriod;
    UpdateCounts();
    char text[96];
    // With 200 pixels visited once and 50 revisited the label reads "c=200 | u=50 | 25.00%".
    std::snprintf(text, sizeof text, "c=%d | u=%d | %.2f%%", m_pixelCount, m_updatePixelCount,
                  static_cast<double>(m_pixelRatio) * 100.0);
    m_label = text;
  }
  if (KivoSDK::KivoInput::GetButtonDown(PlayerNum, BUTTON_W)) {
    // A plot may be disabled by another's clearing; walk a copy.
    const auto everyPlot = plots();
    for (const auto& plot : everyPlot) {
      if (plot) plot->ClearTexture();
    }
  }
}

void KivoPlotMeshThumbstick::UpdateTexture() {
  const float x = KivoSDK::KivoInput::GetAxis(PlayerNum, AxisX);
  const float y = KivoSDK::KivoInput::GetAxis(PlayerNum, AxisY);
  const int n = TextureSize;
  // Takes -1 … 1 to 0 … n - 1: with n = 128, x = 0 gives 63.5, cut to 63, and x = 1 gives 127.
  const auto column = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(n - 1));
  // Flipped, so y = 1 falls on row 0.
  const auto row = static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(n - 1));
  // A stick at rest counts as one visit; it has to leave the pixel and return to count again. The
  // starting -2 matches no position within the axis range.
  if (column == m_lastX && row == m_lastY) return;
  m_lastX = column;
  m_lastY = row;
  const long index = static_cast<long>(column) + static_cast<long>(n) * row;
  if (index < 0 || static_cast<size_t>(index) >= m_pixelVs.size()) return;
  float& value = m_pixelVs[static_cast<size_t>(index)];
  // The first visit stores exactly 0 and each later one adds 1/32, so the pixel goes from pure
  // green to white after 32 revisits.
  value = value < 0.0f ? 0.0f : value + m_increment;
  const float whiteness = std::min(value, 1.0f);
  m_plot.pixels()[static_cast<size_t>(index)] = {channel(whiteness), 255, channel(whiteness), 255};
}

void KivoPlotMeshThumbstick::UpdateCounts() {
  // Comparing floats for equality works because a first visit assigns 0 and is not computed.
  m_pixelCount = static_cast<int>(std::count(m_pixelVs.begin(), m_pixelVs.end(), 0.0f));
  m_updatePixelCount = static_cast<int>(std::count_if(m_pixelVs.begin(), m_pixelVs.end(), [](float v) { return v > 0.0f; }));
  // Relative to the pixels visited once, not to all visited, so it can pass 1: 300 revisited
  // against 200 gives 1.5.
  m_pixelRatio = m_pixelCount == 0 ? 0.0f : static_cast<float>(m_updatePixelCount) / static_cast<float>(m_pixelCount);
}

void KivoPlotMeshThumbstick::onGui() {
  if (m_label.empty() || m_labelPosition == glm::vec2(0.0f)) return;
  engine::Gui::current().label({m_labelPosition.x, m_labelPosition.y, 200.0f, 200.0f}, m_label);
}

void KivoPlotMeshThumbstick::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("PlayerNum", PlayerNum);
  writer.field("AxisX", AxisX);
  writer.field("AxisY", AxisY);
  writer.field("TextureSize", TextureSize);
  writer.field("m_label", m_label, engine::FieldAccess::ReadOnly);
  writer.field("m_pixelCount", m_pixelCount, engine::FieldAccess::ReadOnly);
  writer.field("m_updatePixelCount", m_updatePixelCount, engine::FieldAccess::ReadOnly);
}
