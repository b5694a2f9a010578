// The engine's OpenGL renderer: each frame draws what every enabled camera
// sees (in ascending depth), then the screen UI on top, into a FrameTarget;
// after the GUI passes, the GUI's draw list over all of it.
// Create it with the GL context current and destroy it before the context.
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/frame_target.h"

namespace engine::render {

inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GlRenderer final : public FrameRenderer {
 public:
  // Without a readable font, labels are not drawn (and one error is logged).
  explicit GlRenderer(FrameTarget& target, const std::string& fontPath = DefaultFontPath);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Lets the engine's GUI lay text out by the font it is drawn with, also in
  // the frames that are stepped without drawing.
  void measureGuiText(Engine& engine) const;
  void render(Engine& engine) override;
  void renderGui(Engine& engine, const GuiDrawList& drawList) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::render
