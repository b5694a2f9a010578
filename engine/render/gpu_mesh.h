// A mesh's triangles on the GPU. Meshes carry no version, so a change in the
// number of vertices or indices is what marks one for upload again.
#pragma once

#include <cstddef>

#include "engine/mesh.h"
#include "engine/render/gl.h"

namespace engine::render {

class GpuMesh {
 public:
  explicit GpuMesh(const Mesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  bool stale(const Mesh& mesh) const;
  void upload(const Mesh& mesh);
  void draw() const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
  size_t sourceVertices_ = 0;
  size_t sourceIndices_ = 0;
};

}  // namespace engine::render
