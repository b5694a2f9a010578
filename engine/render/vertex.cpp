// Attribute layout of Vertex: position 0, normal 1, uv 2, colour 3.
#include "engine/render/vertex.h"

#include <cstddef>

namespace engine::render {

namespace {
void attribute(GLuint index, GLint components, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offset));  // GL takes buffer offsets as pointers
}
}  // namespace

void describeVertexLayout() {
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 3, offsetof(Vertex, normal));
  attribute(2, 2, offsetof(Vertex, uv));
  attribute(3, 4, offsetof(Vertex, color));
}

}  // namespace engine::render
