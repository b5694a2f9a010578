// Frames of small scenes drawn headless and read back: the 3D pass of each
// camera, then the screen UI over it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/trigonometric.hpp>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/particle_system.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "tests/render/headless_frame.h"

namespace render_test {
namespace {

using engine::Color32;

// Each test builds a small scene in the fixture's engine, has frame() draw it, and judges the
// returned picture by single pixels or by counts over a box. Pixel rows run upward from the
// bottom, as the UI rectangles do, so both use the same coordinates. Camera backgrounds give every
// untouched pixel a known colour. Flat colours are compared with near, while lit or mixed ones are
// judged by their leading hue or by thresholds. Where a test takes several frames, the scene is
// changed between them and the earlier frame serves as the control for the later one.
TEST_F(HeadlessFrame, RedCubeBeforeTheCameraUnderALabel) {
  const glm::vec4 background{0.1f, 0.2f, 0.6f, 1.0f};
  addCamera("Main Camera", background).sceneObject().setTag("MainCamera");
  engine::SceneObject& cube = engine.createObject("Cube");
  cube.transform().setPosition({0, 0, 4});
  // Turned about two axes so that several faces show; seen square on, the cube would show one face
  // and the shade count below would find one shade.
  cube.transform().setEulerAngles({25, 35, 0});
  cube.addComponent<engine::MeshRenderer>(engine::Mesh::cube(), engine::Material::create({1, 0, 0, 1}));
  auto& label = engine.createObject("Score").addComponent<engine::TextLabel>();
  label.text = "SCORE 1234";
  label.fontSize = 32;
  // A rectangle is an anchor as a fraction of the screen, an offset in pixels from there to its
  // centre, and a size in pixels: here 300 × 40 about a point nine tenths of the way up.
  label.rect = {{0.5f, 0.9f}, {0, 0}, {300, 40}};

  const engine::Texture2D shot = frame();
  ASSERT_EQ(shot.width(), Width);
  ASSERT_EQ(shot.height(), Height);

  // Lighting changes how bright the red is, so the hue is checked and not an exact colour.
  EXPECT_TRUE(dominated(shot.pixel(Width / 2, Height / 2), Hue::Red)) << describe(shot.pixel(Width / 2, Height / 2));
  EXPECT_TRUE(near(shot.pixel(2, 2), toColor32(background))) << describe(shot.pixel(2, 2));
  EXPECT_TRUE(near(shot.pixel(Width - 3, Height - 3), toColor32(background)))
      << describe(shot.pixel(Width - 3, Height - 3));
  EXPECT_EQ(shot.pixel(Width / 2, Height / 2).a, 255);

  // Lit from one side, the cube's faces come out in different shades of red.
  std::set<int> shades;
  // Every fourth pixel of the middle 80 × 80 is sampled, 400 in all.
  for (int y = Height / 2 - 40; y < Height / 2 + 40; y += 4) {
    for (int x = Width / 2 - 40; x < Width / 2 + 40; x += 4) {
      // Dividing by 16 puts close values together: reds of 200 and 207 both count as shade 12, and
      // 208 starts shade 13. Pixels that are not red are left out, so the background cannot add a
      // shade.
      if (dominated(shot.pixel(x, y), Hue::Red)) shades.insert(shot.pixel(x, y).r / 16);
    }
  }
  EXPECT_GE(shades.size(), 2u);

  // The label's rectangle holds light text on the background; the text stays in it.
  const int labelY = static_cast<int>(0.9f * Height);
  // The box is the label's own rectangle, 150 pixels to each side of the centre and 20 above and
  // below.
  EXPECT_GT(countPixels(shot, Width / 2 - 150, labelY - 20, Width / 2 + 150, labelY + 20, light), 100);
  // The strip is the 25 rows directly under the rectangle, over the full width.
  EXPECT_EQ(countPixels(shot, 0, labelY - 45, Width, labelY - 20, light), 0);
}

TEST_F(HeadlessFrame, CamerasDrawInAscendingDepthAndDisabledOnesNot) {
  EXPECT_TRUE(near(frame().pixel(10, 10), {0, 0, 0, 255}));  // no camera: black

  // The camera of greater depth is made first, so drawing in order of creation would leave blue on
  // top instead of green.
  addCamera("Late", {0, 1, 0, 1}, 2);
  addCamera("Early", {0, 0, 1, 1}, -1);
  // With the greatest depth of the three, this one would paint the screen red if being disabled
  // did not keep it out.
  addCamera("Off", {1, 0, 0, 1}, 5).setEnabled(false);
  const Color32 top = frame().pixel(10, 10);
  EXPECT_TRUE(near(top, {0, 255, 0, 255})) << describe(top);

  // This switches off the whole object and not just its camera; the blue of the camera beneath is
  // what remains.
  engine.find("Late")->setActive(false);
  EXPECT_TRUE(near(frame().pixel(10, 10), {0, 0, 255, 255}));
}

TEST_F(HeadlessFrame, TheFrameFollowsTheScreenMode) {
  addCamera("Camera", {1, 1, 1, 1});
  engine.screen().setResolution(200, 100, engine::FullScreenMode::Windowed, 60);
  const engine::Texture2D shot = frame();
  EXPECT_EQ(shot.width(), 200);
  EXPECT_EQ(shot.height(), 100);
  // The last pixel of a 200 × 100 frame, so the background reaches the far corner of the new size.
  EXPECT_TRUE(near(shot.pixel(199, 99), {255, 255, 255, 255}));
}

TEST_F(HeadlessFrame, ASafeAreaDrawsTheWholePictureSmallerCentredOnBlack) {
  addCamera("Camera", {0, 1, 0, 1});
  // A screen image in the top-right corner of the screen.
  auto& image = engine.createObject("Corner").addComponent<engine::UiImage>();
  image.color = {1, 0, 0, 1};
  // An offset of half the size keeps the image flush with the corner: on the 200 × 100 screen it
  // covers (180, 80) to (200, 100).
  image.rect = {{1.0f, 1.0f}, {-10, -10}, {20, 20}};
  engine.screen().setResolution(200, 100, engine::FullScreenMode::Windowed, 60);
  engine.screen().setSafeArea(0.5f);
  const engine::Texture2D shot = frame();
  // The picture fills (50, 25) to (150, 75); the rest is black.
  for (const glm::ivec2 outside : {glm::ivec2{10, 10}, {49, 50}, {150, 50}, {100, 24}, {100, 75}, {199, 99}}) {
    // Four of the points lie one pixel beyond an edge: x = 49 and x = 150, y = 24 and y = 75. The
    // upper bounds are exclusive, so a picture one pixel too large or shifted by one fails here.
    EXPECT_TRUE(near(shot.pixel(outside.x, outside.y), {0, 0, 0, 255})) << outside.x << "," << outside.y;
  }
  // (50, 25) is the very first pixel inside, the partner of the points just outside.
  for (const glm::ivec2 inside : {glm::ivec2{50, 25}, {100, 50}, {120, 30}}) {
    EXPECT_TRUE(near(shot.pixel(inside.x, inside.y), {0, 255, 0, 255})) << inside.x << "," << inside.y;
  }
  // The corner image shrinks with the picture into its top-right corner.
  EXPECT_TRUE(near(shot.pixel(145, 70), {255, 0, 0, 255})) << describe(shot.pixel(145, 70));
  // The centre of the image at full size. Halved and moved by (50, 25), the image covers (140, 65)
  // to (150, 75), so nothing may be left at its unscaled place.
  EXPECT_TRUE(near(shot.pixel(190, 90), {0, 0, 0, 255}));

  engine.screen().setSafeArea(1.0f);
  EXPECT_TRUE(near(frame().pixel(10, 10), {0, 255, 0, 255})) << "the whole screen again";
}

TEST_F(HeadlessFrame, ScreenImagesSitAtTheirAnchorWithClampedAlpha) {
  addCamera("Camera", {0, 0, 0, 1});
  struct Case {
    glm::vec2 anchor, offset;
    float alpha;
    Color32 inside;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {40, 30}, 1.0f, {255, 255, 0, 255}},   // bottom left, moved right and up
      {{1.0f, 1.0f}, {-40, -30}, 2.0f, {255, 255, 0, 255}},  // alpha above 1 draws opaque
      {{0.5f, 0.5f}, {0, 0}, -1.0f, {0, 0, 0, 255}},         // alpha below 0 draws nothing
      {{0.5f, 0.5f}, {0, 0}, 0.5f, {128, 128, 0, 255}},      // half over black
  };
  for (const Case& c : cases) {
    auto& image = engine.createObject("Image").addComponent<engine::UiImage>();
    // The alpha goes in as the case gives it, even 2 or -1, so the clamping is left to the
    // drawing. At 0.5 over black, yellow comes to 0.5 × 255, about 128, in red and green.
    image.color = {1, 1, 0, c.alpha};
    image.rect = {c.anchor, c.offset, {20, 20}};
    const engine::Texture2D shot = frame();
    // For the second case this is (Width - 40, Height - 30).
    const glm::ivec2 centre = glm::ivec2(c.anchor * glm::vec2(Width, Height) + c.offset);
    EXPECT_TRUE(near(shot.pixel(centre.x, centre.y), c.inside))
        << "alpha " << c.alpha << ": " << describe(shot.pixel(centre.x, centre.y));
    // The image reaches 10 pixels from its centre, so 9 must be inside and 12 outside; together
    // the checks pin its size and place.
    EXPECT_TRUE(near(shot.pixel(centre.x + 9, centre.y - 9), c.inside));
    EXPECT_TRUE(near(shot.pixel(centre.x + 12, centre.y), {0, 0, 0, 255}));
    EXPECT_TRUE(near(shot.pixel(centre.x, centre.y - 12), {0, 0, 0, 255}));
    // The image goes before the next case draws, so each frame holds one image; the last two cases
    // share the screen's centre.
    engine.destroyImmediate(image.sceneObject());
  }
}

TEST_F(HeadlessFrame, LaterScreenUiLiesOnTop) {
  addCamera("Camera", {0, 0, 0, 1});
  auto& label = engine.createObject("Label").addComponent<engine::TextLabel>();
  label.text = "MMMM";
  label.fontSize = 40;
  label.rect = {{0.5f, 0.5f}, {0, 0}, {200, 60}};
  // This shows that the text is visible to begin with; without it, the zero below would also hold
  // for a label that never drew.
  EXPECT_GT(countPixels(frame(), 60, 90, 260, 150, light), 100);

  // An image made after the label covers it.
  auto& cover = engine.createObject("Cover").addComponent<engine::UiImage>();
  cover.color = {0, 0, 1, 1};
  // Ten pixels larger than the label's rectangle on every side, so no edge of a letter can show
  // past it.
  cover.rect = {{0.5f, 0.5f}, {0, 0}, {220, 80}};
  EXPECT_EQ(countPixels(frame(), 60, 90, 260, 150, light), 0);
}

TEST_F(HeadlessFrame, TheSelectedButtonIsFramedInItsSelectedColour) {
  addCamera("Camera", {0, 0, 0, 1});
  auto& system = engine.createObject("EventSystem").addComponent<engine::EventSystem>();
  // The anchor is the middle of the left edge, so x is the button's centre: at 80 it spans 30 to
  // 130, at 240 it spans 190 to 290.
  auto makeButton = [&](const char* name, float x) -> engine::Button& {
    auto& button = engine.createObject(name).addComponent<engine::Button>();
    button.text = name;
    button.rect = {{0.0f, 0.5f}, {x, 0}, {100, 40}};
    return button;
  };
  engine::Button& first = makeButton("One", 80);
  engine::Button& second = makeButton("Two", 240);
  system.setSelectedObject(&second.sceneObject());
  const engine::Texture2D shot = frame();
  const int y = Height / 2;
  // Near the left edge, clear of the text.
  EXPECT_TRUE(near(shot.pixel(35, y), toColor32(first.colors.normal))) << describe(shot.pixel(35, y));
  // Five pixels in from the button's left edge at 190, as 35 is from the first button's edge at
  // 30.
  EXPECT_TRUE(near(shot.pixel(195, y), toColor32(second.colors.selected))) << describe(shot.pixel(195, y));
  EXPECT_TRUE(near(shot.pixel(188, y), {255, 255, 255, 255}));  // the frame, just outside
  EXPECT_TRUE(near(shot.pixel(28, y), {0, 0, 0, 255}));         // no frame around the other
  // The box lies wholly within the button, so the black background cannot pass for dark text.
  EXPECT_GT(countPixels(shot, 200, y - 15, 280, y + 15, [](engine::Color32 p) { return p.r < 60; }), 20);  // text
}

TEST_F(HeadlessFrame, TexturesUploadAgainWhenTheirVersionChanges) {
  addCamera("Camera", {0, 0, 0, 1});
  auto texture = engine::Texture2D::create(2, 2);
  // These pixels need no apply(): the first frame takes the texture as it stands.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) texture->setPixel(x, y, {255, 0, 0, 255});
  }
  auto& image = engine.createObject("Image").addComponent<engine::UiImage>();
  image.texture = texture;
  image.rect = {{0.5f, 0.5f}, {0, 0}, {Width, Height}};
  EXPECT_TRUE(near(frame().pixel(100, 100), {255, 0, 0, 255}));

  // Writing through pixels() changes the texture's memory without marking it as changed, so the
  // next frame still shows the red drawn before.
  for (auto& pixel : texture->pixels()) pixel = {0, 255, 0, 255};
  EXPECT_TRUE(near(frame().pixel(100, 100), {255, 0, 0, 255})) << "not applied yet";
  texture->apply();
  EXPECT_TRUE(near(frame().pixel(100, 100), {0, 255, 0, 255}));

  // The image's colour tints its texture.
  image.color = {0.5f, 0.5f, 0.5f, 1.0f};
  // Green 255 × 0.5 is about 128; red and blue stay 0.
  EXPECT_TRUE(near(frame().pixel(100, 100), {0, 128, 0, 255}));
}

TEST_F(HeadlessFrame, MaterialTexturesScrollByTheirOffset) {
  addCamera("Camera", {0, 0, 0, 1});
  auto texture = engine::Texture2D::create(2, 1);
  texture->setPixel(0, 0, {255, 0, 0, 255});
  texture->setPixel(1, 0, {0, 0, 255, 255});
  auto material = engine::Material::create({1, 1, 1, 1});
  material->setMainTexture(texture);
  engine::SceneObject& wall = engine.createObject("Wall");
  wall.transform().setPosition({0, 0, 2});
  // Two units wide and centred, the quad spans x from -1 to 1, so each of the two texels covers
  // one unit.
  wall.addComponent<engine::MeshRenderer>(engine::Mesh::quad({2, 2}), material);

  // A quarter of the way across the quad (x = -0.5 at distance 2 in the
  // default 60 degree view) is the middle of the left texel.
  const float pixelsPerUnit = (Height / 2.0f) / (2.0f * std::tan(glm::radians(30.0f)));
  // Half the view's height at distance 2 is 2 × tan 30°, about 1.155 units. In a frame 240 pixels
  // high that makes about 104 pixels a unit, and the sample lies 51 pixels left of the centre.
  const int quarter = Width / 2 - static_cast<int>(0.5f * pixelsPerUnit);
  const Color32 unmoved = frame().pixel(quarter, Height / 2);
  EXPECT_TRUE(dominated(unmoved, Hue::Red)) << describe(unmoved);
  // Half the texture's width is one of its two texels, so the sample moves from the middle of the
  // red one to the middle of the blue one.
  material->setMainTextureOffset({0.5f, 0.0f});
  const Color32 moved = frame().pixel(quarter, Height / 2);
  EXPECT_TRUE(dominated(moved, Hue::Blue)) << describe(moved);
  material->setColor({0, 1, 0, 1});  // the colour tints the texture: blue × green is black
  EXPECT_LT(frame().pixel(quarter, Height / 2).b, 10);
}

TEST_F(HeadlessFrame, SeeThroughMeshesShowWhatLiesBehind) {
  addCamera("Camera", {0, 0, 0, 1});
  engine::SceneObject& back = engine.createObject("Back");
  back.transform().setPosition({0, 0, 6});
  back.addComponent<engine::MeshRenderer>(engine::Mesh::quad({20, 20}), engine::Material::create({0, 0, 1, 1}));
  engine::SceneObject& glass = engine.createObject("Glass");
  glass.transform().setPosition({0, 0, 3});
  auto& glassRenderer =
      glass.addComponent<engine::MeshRenderer>(engine::Mesh::quad({20, 20}), engine::Material::create({1, 0, 0, 1}));
  // While opaque, the nearer quad hides the blue one completely enough for red to lead.
  EXPECT_TRUE(dominated(frame().pixel(Width / 2, Height / 2), Hue::Red));

  // The colour is changed on the material already in use, so the next frame must treat the same
  // mesh as see-through.
  glassRenderer.material().setColor({1, 0, 0, 0.5f});
  const Color32 mixed = frame().pixel(Width / 2, Height / 2);
  // An even mix would give about 128 of each before lighting; 60 leaves room for shading, yet
  // neither quad alone reaches it in both channels.
  EXPECT_GT(mixed.r, 60) << describe(mixed);
  EXPECT_GT(mixed.b, 60) << describe(mixed);
}

TEST_F(HeadlessFrame, SpritesFaceTheirForwardAxis) {
  addCamera("Camera", {0, 0, 0, 1});
  engine::SceneObject& object = engine.createObject("Sprite");
  object.transform().setPosition({0, 0, 3});
  auto& sprite = object.addComponent<engine::SpriteRenderer>();
  sprite.color = {0, 1, 0, 1};
  sprite.size = {1, 1};
  // The full green is expected, not merely a green hue: a sprite's colour is not shaded by light.
  EXPECT_TRUE(near(frame().pixel(Width / 2, Height / 2), {0, 255, 0, 255}));

  // Seen edge on, a sprite covers nothing.
  object.transform().setEulerAngles({0, 90, 0});
  EXPECT_EQ(countPixels(frame(), Width / 2 - 30, Height / 2 - 30, Width / 2 + 30, Height / 2 + 30,
                        [](Color32 pixel) { return pixel.g > 100; }),
            0);
}

TEST_F(HeadlessFrame, ParticleSystemsPuffOnlyWhilePlaying) {
  addCamera("Camera", {0, 0, 0, 1});
  engine::SceneObject& object = engine.createObject("Smoke");
  object.transform().setPosition({0, 0, 6});
  auto& system = object.addComponent<engine::ParticleSystem>();
  system.color = {1, 1, 1, 1};
  system.size = 3.0f;
  auto lit = [](Color32 pixel) { return pixel.r > 40; };
  // Each call draws a new frame, so it counts the system's state at that moment.
  auto puffPixels = [&] {
    return countPixels(frame(), Width / 2 - 80, Height / 2 - 80, Width / 2 + 80, Height / 2 + 80, lit);
  };
  EXPECT_EQ(puffPixels(), 0);

  system.play();
  // Particles need time to appear; ten steps give them a sixth of a second.
  for (int i = 0; i < 10; ++i) engine.step(1.0 / 60);
  EXPECT_GT(puffPixels(), 200);

  system.stop();
  // No step runs after stop(), so the particles already out must vanish at once and not fade away.
  EXPECT_EQ(puffPixels(), 0);
}

}  // namespace
}  // namespace render_test
