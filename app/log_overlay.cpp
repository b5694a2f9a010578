// The log overlay: a snapshot of the last lines once a frame, cut to the
// screen's width, drawn at the bottom of the screen.
#include "app/log_overlay.h"

#include "engine/engine.h"

namespace app {

namespace {

constexpr float LineHeight = 18.0f;
constexpr float Margin = 8.0f;
constexpr int FontSize = 14;
constexpr int F2 = engine::KeyCode::F1 + 1;

engine::GuiStyle lineStyle(glm::vec4 text) {
  engine::GuiStyle style;
  style.fontSize = FontSize;
  style.padding = {4.0f, 0.0f};
  style.normal = style.hover = style.active = style.focused = {nullptr, text};
  return style;
}

// Drops the last UTF-8 character: its continuation bytes, then its first byte.
void dropLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// The longest start of the line that fits, with "..." where it was cut.
std::string fitted(engine::GuiTextMeasure& measure, std::string text, float width) {
  if (measure.size(text, FontSize).x <= width) return text;
  while (!text.empty() && measure.size(text + "...", FontSize).x > width) dropLastCharacter(text);
  return text + "...";
}

float panelWidth(engine::Engine& engine) { return static_cast<float>(engine.screen().width()) - 2.0f * Margin; }

}  // namespace

LogOverlay::LogOverlay(engine::Engine& engine, std::shared_ptr<engine::CapturingLogSink> lastLines)
    : engine_(engine), lastLines_(std::move(lastLines)) {
  setName("Log");
  plain_ = lineStyle({0.92f, 0.92f, 0.92f, 1.0f});
  error_ = lineStyle({1.0f, 0.3f, 0.25f, 1.0f});
}

void LogOverlay::onOverlayFrame() {
  if (engine_.input().keyDown(F2)) open_ = !open_;
  shown_.clear();
  if (!open_) return;
  // A text of several lines takes a screen line each; the newest lines win.
  for (const auto& line : lastLines_->lines()) {
    size_t start = 0;
    while (start <= line.text.size()) {
      const size_t end = std::min(line.text.find('\n', start), line.text.size());
      shown_.push_back({line.level, line.text.substr(start, end - start)});
      start = end + 1;
    }
  }
  if (shown_.size() > ShownLines) shown_.erase(shown_.begin(), shown_.end() - ShownLines);
  const float room = panelWidth(engine_) - 2.0f * Margin - 2.0f * plain_.padding.x;
  for (auto& line : shown_) line.text = fitted(engine_.gui().textMeasure(), std::move(line.text), room);
}

void LogOverlay::onOverlayGui() {
  if (!open_) return;
  engine::Gui& gui = engine_.gui();
  const glm::vec2 screen = gui.screenSize();
  const float height = LineHeight * static_cast<float>(ShownLines) + 2.0f * Margin;
  const engine::GuiRect panel{Margin, screen.y - Margin - height, panelWidth(engine_), height};
  gui.box(panel, "");
  const float width = panel.width - 2.0f * Margin;
  float y = panel.yMax() - Margin - LineHeight * static_cast<float>(shown_.size());
  for (const auto& line : shown_) {
    const engine::GuiStyle& style = line.level == engine::LogLevel::Error ? error_ : plain_;
    gui.label({panel.x + Margin, y, width, LineHeight}, line.text, &style);
    y += LineHeight;
  }
}

}  // namespace app
