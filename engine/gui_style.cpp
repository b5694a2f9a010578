// The engine's standard skin.
#include "engine/gui_style.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Texture2D> plainTexture(glm::vec4 color) {
  // Rounds to the nearest step, so 0.42 becomes 107 (from 107.1); the clamp keeps values outside 0
  // to 1 from wrapping around in the byte.
  auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  auto texture = Texture2D::create(1, 1);
  texture->setPixel(0, 0, {channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
  texture->apply();
  return texture;
}

namespace {

// Fields not set here keep the defaults of GuiStyle, such as font size 16, margin 4 and stretching
// in width. Copying a state copies its shared_ptr, so states assigned from each other share one
// texture.
GuiSkin makeStandardSkin() {
  GuiSkin skin;
  const glm::vec4 light{0.9f, 0.9f, 0.9f, 1.0f};
  const glm::vec4 white{1.0f};

  // The label gets no background in any state, so nothing is drawn behind its text.
  skin.label.padding = {2.0f, 3.0f};

  skin.button.normal = {plainTexture({0.42f, 0.42f, 0.42f, 1.0f}), light};
  skin.button.hover = {plainTexture({0.52f, 0.52f, 0.52f, 1.0f}), white};
  skin.button.active = {plainTexture({0.30f, 0.30f, 0.30f, 1.0f}), white};
  skin.button.focused = skin.button.normal;
  skin.button.alignment = GuiAlignment::MiddleCenter;
  skin.button.padding = {6.0f, 3.0f};

  skin.box.normal = {plainTexture({0.08f, 0.08f, 0.08f, 0.75f}), light};
  skin.box.hover = skin.box.active = skin.box.focused = skin.box.normal;
  skin.box.alignment = GuiAlignment::UpperCenter;
  skin.box.padding = {4.0f, 4.0f};

  skin.textField.normal = {plainTexture({0.14f, 0.14f, 0.14f, 1.0f}), light};
  skin.textField.hover = {plainTexture({0.18f, 0.18f, 0.18f, 1.0f}), light};
  skin.textField.active = skin.textField.hover;
  skin.textField.focused = {plainTexture({0.24f, 0.24f, 0.24f, 1.0f}), white};
  skin.textField.padding = {3.0f, 3.0f};

  skin.horizontalSlider.normal = {plainTexture({0.22f, 0.22f, 0.22f, 1.0f}), light};
  skin.horizontalSlider.hover = skin.horizontalSlider.active = skin.horizontalSlider.focused =
      skin.horizontalSlider.normal;
  // Only the height is fixed, to the same 12 as the thumb; the width still stretches with the
  // layout group.
  skin.horizontalSlider.fixedHeight = 12.0f;
  skin.horizontalSlider.padding = {0.0f, 0.0f};

  skin.horizontalSliderThumb.normal = {plainTexture({0.70f, 0.70f, 0.70f, 1.0f}), light};
  skin.horizontalSliderThumb.hover = {plainTexture({0.82f, 0.82f, 0.82f, 1.0f}), light};
  skin.horizontalSliderThumb.active = {plainTexture({0.95f, 0.95f, 0.95f, 1.0f}), light};
  skin.horizontalSliderThumb.focused = skin.horizontalSliderThumb.normal;
  skin.horizontalSliderThumb.fixedWidth = 12.0f;
  skin.horizontalSliderThumb.fixedHeight = 12.0f;
  return skin;
}

}  // namespace

const GuiSkin& GuiSkin::standard() {
  // Built on the first call and only once, even when several threads call; the skin holds its
  // textures until the program ends.
  static const GuiSkin skin = makeStandardSkin();
  return skin;
}

}  // namespace engine
