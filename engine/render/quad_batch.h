// Quads streamed to the GPU each frame (sprites, particle puffs, screen UI,
// glyphs): collected with one texture, drawn in one call.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl.h"
#include "engine/render/vertex.h"

namespace engine::render {

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Corners counter-clockwise from the bottom left; uvRect is (u0, v0, u1, v1).
  void add(const std::array<glm::vec3, 4>& corners, glm::vec4 color, glm::vec4 uvRect = {0, 0, 1, 1});
  bool empty() const { return vertices_.empty(); }
  // Draws the quads added since the last draw with the program state as it is
  // now (the caller binds the texture), and starts over.
  void draw();

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine::render
