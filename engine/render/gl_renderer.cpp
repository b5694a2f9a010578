// Drawing a frame: per camera its background, lit meshes (opaque first, then
// see-through ones back to front), sprites and particle puffs; then the screen
// UI (images, labels and buttons in creation order) over all cameras.
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/render/font_atlas.h"
#include "engine/render/font_text_measure.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/gpu_texture.h"
#include "engine/render/quad_batch.h"
#include "engine/render/resource_cache.h"
#include "engine/render/shader_program.h"
#include "engine/render/text_layout.h"
#include "engine/renderers.h"
#include "engine/ui.h"
#include "engine/ui_button.h"

namespace engine::render {

namespace {

constexpr const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv + uUvOffset;
  vColor = aColor;
}
)";

constexpr const char* FragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
  vec4 color = uColor * vColor;
  if (uTextured) color *= texture(uTexture, vUv);
  // Vertices without a normal are drawn unlit.
  float normalLength = length(vNormal);
  if (normalLength > 1e-4) {
    float diffuse = max(dot(vNormal / normalLength, uToLight), 0.0);
    color.rgb *= 0.4 + 0.6 * diffuse;
  }
  if (color.a < 0.004) discard;
  fragColor = color;
}
)";

// One directional light from above, behind the viewer's left shoulder, so the
// faces of a shape facing up, toward the camera and sideways read apart.
const glm::vec3 ToLight = glm::normalize(glm::vec3(-0.35f, 0.8f, -0.5f));

constexpr int PuffsPerSystem = 8;

glm::mat4 worldMatrix(const Transform& transform) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.localPosition()) *
                          glm::mat4_cast(transform.localRotation()) *
                          glm::scale(glm::mat4(1.0f), transform.localScale());
  const Transform* parent = transform.parent();
  return parent != nullptr ? worldMatrix(*parent) * local : local;
}

glm::vec4 clampedAlpha(glm::vec4 color) { return {color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f)}; }

// A soft round spot for particle puffs: opaque in the middle, fading out to the rim.
std::shared_ptr<Texture2D> makePuffTexture() {
  constexpr int Size = 32;
  auto texture = Texture2D::create(Size, Size);
  texture->setName("particle puff");
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      texture->setPixel(x, y, Color32{255, 255, 255, static_cast<uint8_t>(std::lround(255.0f * fade))});
    }
  }
  texture->apply();
  return texture;
}

// Directions spread evenly over the sphere (a golden-angle spiral), the same
// for every system so a puff's motion depends on its age alone.
std::array<glm::vec3, PuffsPerSystem> puffDirections() {
  std::array<glm::vec3, PuffsPerSystem> directions{};
  for (int i = 0; i < PuffsPerSystem; ++i) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / PuffsPerSystem;
    const float radius = std::sqrt(1.0f - y * y);
    const float angle = 2.39996323f * static_cast<float>(i);
    directions[static_cast<size_t>(i)] = {std::cos(angle) * radius, y, std::sin(angle) * radius};
  }
  return directions;
}

}  // namespace

struct GlRenderer::State {
  explicit State(FrameTarget& frameTarget) : target(frameTarget), program(VertexShader, FragmentShader) {
    modelViewProjection = program.uniform("uModelViewProjection");
    normalMatrix = program.uniform("uNormalMatrix");
    uvOffset = program.uniform("uUvOffset");
    color = program.uniform("uColor");
    textured = program.uniform("uTextured");
    toLight = program.uniform("uToLight");
    program.use();
    glUniform1i(program.uniform("uTexture"), 0);
    glUniform3fv(toLight, 1, glm::value_ptr(ToLight));
  }

  void setTransform(const glm::mat4& mvp, const glm::mat3& normals) {
    glUniformMatrix4fv(modelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
  }

  // Binds the texture (or none) for the next draw.
  void setTexture(const std::shared_ptr<Texture2D>& texture, bool repeat, glm::vec2 offset = glm::vec2(0.0f)) {
    glUniform1i(textured, texture ? 1 : 0);
    glUniform2fv(uvOffset, 1, glm::value_ptr(offset));
    if (texture) textures.get(texture).bind(repeat);
  }

  // Quads share a draw while their texture does; the transform is the pass's.
  void queueQuad(const std::shared_ptr<Texture2D>& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 tint,
                 glm::vec4 uvRect = {0, 0, 1, 1}) {
    if (!quads.empty() && texture != quadTexture) flushQuads();
    quadTexture = texture;
    quads.add(corners, tint, uvRect);
  }

  // A screen rectangle wholly off the frame changes no pixel.
  bool offFrame(glm::vec2 corner, glm::vec2 opposite) const {
    const glm::vec2 low = glm::min(corner, opposite), high = glm::max(corner, opposite);
    const glm::vec2 frame = target.size();
    return high.x <= 0.0f || high.y <= 0.0f || low.x >= frame.x || low.y >= frame.y;
  }

  void flushQuads() {
    if (quads.empty()) return;
    setTexture(quadTexture, false);
    glUniform4f(color, 1.0f, 1.0f, 1.0f, 1.0f);
    quads.draw();
    quadTexture.reset();
  }

  void drawCamera(Engine& engine, const Camera& camera);
  void drawMeshes(Engine& engine, const Camera& camera, const glm::mat4& viewProjection);
  void drawSprites(Engine& engine);
  void drawParticles(Engine& engine, const Camera& camera);
  // Binds the frame, drawing into the screen's safe area (the edges cleared
  // when asked), and sets up blending; the frame's size in pixels.
  glm::vec2 beginDrawing(const Screen& screen, bool clearEdges);
  void endDrawing();
  void drawScreenUi(Engine& engine, glm::vec2 screenSize);
  void drawGuiText(const GuiDrawCommand& command, glm::vec2 screenSize);
  void drawRect(const UiBounds& bounds, glm::vec4 tint, const std::shared_ptr<Texture2D>& texture = nullptr);
  void drawSelectable(const Selectable& selectable, glm::vec2 screenSize);
  void drawText(const std::string& text, int fontSize, TextAlignment alignment, glm::vec4 tint, const UiBounds& bounds);

  struct MeshItem {
    MeshRenderer* renderer;
    glm::mat4 model;
    float distance;  // along the camera's view axis
  };
  FrameTarget& target;
  ShaderProgram program;
  GLint modelViewProjection = -1, normalMatrix = -1, uvOffset = -1, color = -1, textured = -1, toLight = -1;
  ResourceCache<Mesh, GpuMesh> meshes;
  ResourceCache<Texture2D, GpuTexture> textures;
  QuadBatch quads;
  std::shared_ptr<Texture2D> quadTexture;
  std::shared_ptr<FontAtlas> font;
  std::shared_ptr<FontTextMeasure> textMeasure;
  bool inset = false;  // drawing into a safe area smaller than the frame
  std::shared_ptr<Texture2D> puff = makePuffTexture();
  std::array<glm::vec3, PuffsPerSystem> puffPaths = puffDirections();
  // Kept between frames, so a frame's lists allocate nothing once they have grown.
  std::vector<const Camera*> cameras;
  std::vector<MeshItem> opaque, seeThrough;
};

GlRenderer::GlRenderer(FrameTarget& target, const std::string& fontPath) : state_(std::make_unique<State>(target)) {
  try {
    state_->font = std::make_shared<FontAtlas>(fontPath);
    state_->textMeasure = std::make_shared<FontTextMeasure>(state_->font);
  } catch (const std::runtime_error& failure) {
    Log::error("Text labels are not drawn: {0}", failure.what());
  }
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::measureGuiText(Engine& engine) const {
  if (state_->textMeasure && &engine.gui().textMeasure() != state_->textMeasure.get()) {
    engine.gui().setTextMeasure(state_->textMeasure);
  }
}

void GlRenderer::render(Engine& engine) {
  State& state = *state_;
  measureGuiText(engine);
  const glm::vec2 screenSize = state.beginDrawing(engine.screen(), true);
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);

  std::vector<const Camera*>& cameras = state.cameras;
  cameras.clear();
  engine.forEachActive<Camera>([&cameras](const Camera& camera) {
    if (camera.enabled()) cameras.push_back(&camera);
  });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras) state.drawCamera(engine, *camera);
  // The software rasterizer holds every draw's buffers until it has drawn
  // them. A frame finished before the next anyway loses nothing by finishing
  // the scene's draws before the UI adds its own; a window's frame keeps
  // overlapping the loop, which its pacing needs.
  if (state.target.oneAtATime()) glFinish();
  state.drawScreenUi(engine, screenSize);
  state.endDrawing();

  state.meshes.sweep();
  state.textures.sweep();
}

glm::vec2 GlRenderer::State::beginDrawing(const Screen& screen, bool clearEdges) {
  target.bind(screen.width(), screen.height());
  // A safe area draws the whole picture smaller, centred, on black: the
  // edges a television hides stay empty.
  const glm::ivec4 inside = safeAreaRect(target.size(), screen.safeArea());
  inset = inside.z != target.size().x || inside.w != target.size().y;
  if (inset) {
    if (clearEdges) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(inside.x, inside.y, inside.z, inside.w);
    glViewport(inside.x, inside.y, inside.z, inside.w);
  }
  program.use();
  glEnable(GL_BLEND);
  // Colour blends over what is there; the frame itself stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return target.size();
}

void GlRenderer::State::endDrawing() {
  if (!inset) return;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.size().x, target.size().y);
}

void GlRenderer::State::drawCamera(Engine& engine, const Camera& camera) {
  const glm::vec4 background = camera.backgroundColor;
  glClearColor(background.r, background.g, background.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  drawMeshes(engine, camera, viewProjection);

  // Sprites and puffs are see-through: tested against the meshes, hiding nothing.
  glDepthMask(GL_FALSE);
  setTransform(viewProjection, glm::mat3(0.0f));
  drawSprites(engine);
  drawParticles(engine, camera);
  flushQuads();
  glDepthMask(GL_TRUE);
}

void GlRenderer::State::drawMeshes(Engine& engine, const Camera& camera, const glm::mat4& viewProjection) {
  opaque.clear();
  seeThrough.clear();
  const glm::mat4 view = camera.viewMatrix();
  engine.forEachActive<MeshRenderer>([&](MeshRenderer& renderer) {
    if (!renderer.enabled() || !renderer.mesh()) return;
    const glm::mat4 model = worldMatrix(renderer.transform());
    const float distance = -(view * model[3]).z;
    const auto& material = renderer.sharedMaterial();
    const bool solid = !material || material->color().a >= 1.0f;
    (solid ? opaque : seeThrough).push_back({&renderer, model, distance});
  });
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });

  auto draw = [&](const MeshItem& item) {
    const auto& material = item.renderer->sharedMaterial();
    const glm::vec4 tint = material ? clampedAlpha(material->color()) : glm::vec4(1.0f);
    setTransform(viewProjection * item.model, glm::transpose(glm::inverse(glm::mat3(item.model))));
    glUniform4fv(color, 1, glm::value_ptr(tint));
    setTexture(material ? material->mainTexture() : nullptr, true,
               material ? material->mainTextureOffset() : glm::vec2(0.0f));
    meshes.get(item.renderer->mesh()).draw();
  };
  for (const MeshItem& item : opaque) draw(item);
  glDepthMask(GL_FALSE);
  for (const MeshItem& item : seeThrough) draw(item);
  glDepthMask(GL_TRUE);
}

void GlRenderer::State::drawSprites(Engine& engine) {
  engine.forEachActive<SpriteRenderer>([&](const SpriteRenderer& sprite) {
    if (!sprite.enabled()) return;
    const glm::mat4 model = worldMatrix(sprite.transform());
    const glm::vec2 half = 0.5f * sprite.size;
    auto corner = [&](float x, float y) { return glm::vec3(model * glm::vec4(x * half.x, y * half.y, 0.0f, 1.0f)); };
    queueQuad(sprite.sprite, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}, clampedAlpha(sprite.color));
  });
}

void GlRenderer::State::drawParticles(Engine& engine, const Camera& camera) {
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  engine.forEachActive<ParticleSystem>([&](const ParticleSystem& system) {
    if (!system.enabled() || !system.isPlaying()) return;
    const glm::vec3 scale = system.transform().lossyScale();
    const float extent = system.size * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const glm::vec3 centre = system.transform().position();
    const double cycle = std::max(system.duration, 0.1);
    for (int i = 0; i < PuffsPerSystem; ++i) {
      // Each puff drifts out from the centre, growing and fading, then starts again.
      const double phaseRaw = system.age() / cycle + static_cast<double>(i) / PuffsPerSystem;
      const auto phase = static_cast<float>(phaseRaw - std::floor(phaseRaw));
      const glm::vec3 at = centre + puffPaths[static_cast<size_t>(i)] * (0.6f * extent * phase);
      const float radius = 0.5f * extent * (0.3f + 0.7f * phase);
      glm::vec4 tint = clampedAlpha(system.color);
      tint.a *= 1.0f - phase;
      const glm::vec3 r = right * radius, u = up * radius;
      queueQuad(puff, {at - r - u, at + r - u, at + r + u, at - r + u}, tint);
    }
  });
}

void GlRenderer::State::drawScreenUi(Engine& engine, glm::vec2 screenSize) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  setTransform(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f), glm::mat3(0.0f));
  // Creation order decides what lies on top, images, labels and buttons alike.
  engine.forEachActive<Component>([&](const Component& component) {
    if (!component.enabled()) return;
    if (const auto* image = dynamic_cast<const UiImage*>(&component)) {
      drawRect(image->bounds(screenSize), clampedAlpha(image->color), image->texture);
    } else if (const auto* label = dynamic_cast<const TextLabel*>(&component)) {
      drawText(label->text, label->fontSize, label->alignment, clampedAlpha(label->color), label->bounds(screenSize));
    } else if (const auto* selectable = dynamic_cast<const Selectable*>(&component)) {
      drawSelectable(*selectable, screenSize);
    }
  });
  flushQuads();
  glDepthMask(GL_TRUE);
}

void GlRenderer::State::drawRect(const UiBounds& bounds, glm::vec4 tint, const std::shared_ptr<Texture2D>& texture) {
  // Its texture (a long list's images below the fold) need not be uploaded for it.
  if (offFrame(bounds.min, bounds.max)) return;
  const std::array<glm::vec3, 4> corners{glm::vec3(bounds.min, 0.0f), glm::vec3(bounds.max.x, bounds.min.y, 0.0f),
                                         glm::vec3(bounds.max, 0.0f), glm::vec3(bounds.min.x, bounds.max.y, 0.0f)};
  // A plain rectangle, or one of a single texel (the skin's backgrounds),
  // samples the atlas's white, so it joins the text's draw: the software
  // rasterizer keeps tens of KiB per change of texture until the frame is done.
  const bool singleTexel = texture && texture->width() == 1 && texture->height() == 1;
  if ((!texture || singleTexel) && font) {
    if (singleTexel) {
      const Color32 texel = texture->pixel(0, 0);
      tint *= glm::vec4(texel.r, texel.g, texel.b, texel.a) / 255.0f;
    }
    queueQuad(font->texture(), corners, tint, font->whiteUvRect());
  } else {
    queueQuad(texture, corners, tint);
  }
}

void GlRenderer::State::drawSelectable(const Selectable& selectable, glm::vec2 screenSize) {
  const UiBounds bounds = selectable.bounds(screenSize);
  if (selectable.currentSelectionState() == SelectionState::Selected) {
    // A white frame around the selected element, so it reads at a glance
    // whatever its colours.
    constexpr float Frame = 3.0f;
    drawRect({bounds.min - Frame, bounds.max + Frame}, glm::vec4(1.0f));
  }
  drawRect(bounds, clampedAlpha(selectable.currentColor()));
  if (const auto* button = dynamic_cast<const Button*>(&selectable)) {
    drawText(button->text, button->fontSize, TextAlignment::Center, clampedAlpha(button->textColor), bounds);
  }
}

void GlRenderer::State::drawText(const std::string& text, int fontSize, TextAlignment alignment, glm::vec4 tint,
                                 const UiBounds& bounds) {
  if (!font || text.empty()) return;
  // Laying out may add glyphs to the atlas or replace its texture; what was
  // queued before keeps the texture it was laid out on, and goes out with it.
  for (const GlyphQuad& glyph : layoutText(*font, text, fontSize, alignment, bounds.min, bounds.max)) {
    // Long rows run far past the frame's edge; their glyphs would only fill the vertex buffer.
    if (offFrame(glyph.min, glyph.max)) continue;
    queueQuad(font->texture(),
              {glm::vec3(glyph.min, 0.0f), glm::vec3(glyph.max.x, glyph.min.y, 0.0f), glm::vec3(glyph.max, 0.0f),
               glm::vec3(glyph.min.x, glyph.max.y, 0.0f)},
              tint, glyph.uvRect);
  }
}

void GlRenderer::renderGui(Engine& engine, const GuiDrawList& drawList) {
  State& state = *state_;
  if (drawList.commands().empty()) return;
  const glm::vec2 screenSize = state.beginDrawing(engine.screen(), false);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  state.setTransform(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f), glm::mat3(0.0f));
  for (const GuiDrawCommand& command : drawList.commands()) {
    if (command.kind == GuiDrawCommand::Kind::Quad) {
      // The GUI counts rows from the top.
      const GuiRect& rect = command.rect;
      state.drawRect({{rect.x, screenSize.y - rect.yMax()}, {rect.xMax(), screenSize.y - rect.y}},
                     clampedAlpha(command.color), command.texture);
    } else {
      state.drawGuiText(command, screenSize);
    }
  }
  state.flushQuads();
  glDepthMask(GL_TRUE);
  state.endDrawing();
}

void GlRenderer::State::drawGuiText(const GuiDrawCommand& command, glm::vec2 screenSize) {
  if (!font || command.text.empty()) return;
  const auto column = static_cast<int>(command.alignment) % 3;
  const auto row = static_cast<int>(command.alignment) / 3;
  const TextAlignment horizontal = column == 0   ? TextAlignment::Left
                                   : column == 1 ? TextAlignment::Center
                                                 : TextAlignment::Right;
  const float left = command.rect.x + command.padding.x, right = command.rect.xMax() - command.padding.x;
  const float top = screenSize.y - (command.rect.y + command.padding.y);
  const float bottom = screenSize.y - (command.rect.yMax() - command.padding.y);
  const float block = textMeasure->size(command.text, command.fontSize).y;
  // The text block sits at the top, the middle or the bottom of the content.
  UiBounds content{{left, bottom}, {right, top}};
  if (row == 0) content.min.y = top - block;
  if (row == 2) content.max.y = bottom + block;
  drawText(command.text, command.fontSize, horizontal, clampedAlpha(command.color), content);
}

}  // namespace engine::render
