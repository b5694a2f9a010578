// A test fixture that draws real frames with no display: a small screen, a
// hidden offscreen window, the GL renderer plugged into the engine, and
// helpers to read the frames back and judge their pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/window_host.h"
#include "engine/scene_object.h"

namespace render_test {

inline engine::Color32 toColor32(glm::vec4 color) {
  auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

inline bool near(engine::Color32 actual, engine::Color32 expected, int tolerance = 2) {
  auto close = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) <= tolerance; };
  return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
}

// One channel clearly above the other two.
enum class Hue { Red, Green, Blue };
inline bool dominated(engine::Color32 pixel, Hue hue) {
  const int r = pixel.r, g = pixel.g, b = pixel.b;
  switch (hue) {
    case Hue::Red: return r > 80 && r > 2 * g && r > 2 * b;
    case Hue::Green: return g > 80 && g > 2 * r && g > 2 * b;
    case Hue::Blue: return b > 80 && b > 2 * r && b > 2 * g;
  }
  return false;
}

inline bool light(engine::Color32 pixel) { return pixel.r > 190 && pixel.g > 190 && pixel.b > 190; }

// Pixels of the frame in [x0, x1) × [y0, y1) that pass the test.
inline int countPixels(const engine::Texture2D& frame, int x0, int y0, int x1, int y1,
                       const std::function<bool(engine::Color32)>& test) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += test(frame.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

inline std::string describe(engine::Color32 pixel) {
  return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b) + ", " +
         std::to_string(pixel.a) + ")";
}

class HeadlessFrame : public ::testing::Test {
 protected:
  static constexpr int Width = 320;
  static constexpr int Height = 240;

  HeadlessFrame() {
    engine.screen().setResolution(Width, Height, engine::FullScreenMode::Windowed, 60);
    host = std::make_unique<engine::render::WindowHost>(engine,
                                                        engine::render::WindowOptions{.headless = true, .devices = false});
    renderer = std::make_unique<engine::render::GlRenderer>(host->frameTarget());
    engine.setRenderer(renderer.get());
  }
  ~HeadlessFrame() override {
    engine.setRenderer(nullptr);
    renderer.reset();
    host.reset();
  }

  // Runs one frame and reads back what it drew.
  engine::Texture2D frame() {
    engine.step(1.0 / 60);
    host->present();
    return host->screenshot();
  }

  // A camera at the origin looking along +z.
  engine::Camera& addCamera(const char* name, glm::vec4 background, int depth = 0) {
    engine::SceneObject& object = engine.createObject(name);
    auto& camera = object.addComponent<engine::Camera>();
    camera.backgroundColor = background;
    camera.depth = depth;
    return camera;
  }

  engine::Engine engine;
  std::unique_ptr<engine::render::WindowHost> host;
  std::unique_ptr<engine::render::GlRenderer> renderer;
};

}  // namespace render_test
