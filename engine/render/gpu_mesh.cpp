// Mesh upload: missing normals or uvs read as zero; triangles that name a
// vertex the mesh does not have are dropped instead of reaching the driver.
#include "engine/render/gpu_mesh.h"

#include <vector>

#include "engine/render/vertex.h"

namespace engine::render {

// Merges a mesh's separate arrays into one vertex buffer and one index buffer, tied together by a
// vertex array that draw binds alone. The constructor creates the GL objects and records the
// layout once, then hands the data to upload, which later refills the same buffers. Creating,
// uploading, drawing and destroying need a current GL context; stale only compares counts.
GpuMesh::GpuMesh(const Mesh& mesh) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  describeVertexLayout();
  // The vertex array remembers this binding, so upload reaches the index buffer without binding it
  // again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  upload(mesh);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

bool GpuMesh::stale(const Mesh& mesh) const {
  return mesh.vertices.size() != sourceVertices_ || mesh.indices.size() != sourceIndices_;
}

void GpuMesh::upload(const Mesh& mesh) {
  // The mesh's own counts are kept, not the filtered ones, or a mesh with dropped triangles would
  // look stale forever.
  sourceVertices_ = mesh.vertices.size();
  sourceIndices_ = mesh.indices.size();
  std::vector<Vertex> vertices(mesh.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.vertices[i];
    if (i < mesh.normals.size()) vertices[i].normal = mesh.normals[i];
    if (i < mesh.uvs.size()) vertices[i].uv = mesh.uvs[i];
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // A trailing incomplete triangle is ignored: 7 indices give i = 0 and 3, then 6 + 2 < 7 fails.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a < vertices.size() && b < vertices.size() && c < vertices.size()) indices.insert(indices.end(), {a, b, c});
  }
  indexCount_ = static_cast<GLsizei>(indices.size());
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GpuMesh::draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace engine::render
