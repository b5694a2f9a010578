// The vertex every draw of the renderer uses (meshes, sprites, particles,
// screen UI) and its attribute layout in the bound vertex array.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl.h"

namespace engine::render {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};  // zero: drawn unlit
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Points attributes 0 … 3 of the bound vertex array at the bound buffer of Vertex.
void describeVertexLayout();

}  // namespace engine::render
