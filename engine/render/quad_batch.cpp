// Quads as two triangles each in a buffer refilled per draw.
#include "engine/render/quad_batch.h"

namespace engine::render {

// Collects quads as plain vertices in memory and sends them to GL in one go. The vertex array is
// set up once here; add only appends to the vector, so it makes no GL calls, and draw uploads,
// draws and empties it.
QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  describeVertexLayout();
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::add(const std::array<glm::vec3, 4>& corners, glm::vec4 color, glm::vec4 uvRect) {
  const std::array<glm::vec2, 4> uvs{glm::vec2{uvRect.x, uvRect.y}, glm::vec2{uvRect.z, uvRect.y},
                                     glm::vec2{uvRect.z, uvRect.w}, glm::vec2{uvRect.x, uvRect.w}};
  // Two triangles share the diagonal from corner 0 to corner 2, and both keep the corners'
  // winding. A quad therefore adds six vertices.
  for (const int corner : {0, 1, 2, 0, 2, 3}) {
    vertices_.push_back(Vertex{corners[static_cast<size_t>(corner)], glm::vec3(0.0f), uvs[static_cast<size_t>(corner)],
                               color});
  }
}

void QuadBatch::draw() {
  if (vertices_.empty()) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace engine::render
