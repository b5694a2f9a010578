// Meshes: triangle lists with normals and texture coordinates, and the
// primitive shapes scenes are built from. Front faces wind counter-clockwise
// as seen from in front of them (the view matrix's z flip keeps that so for GL).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object.h"

namespace engine {

class Mesh : public Object {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;  // three per triangle

  static std::shared_ptr<Mesh> cube(glm::vec3 size = {1, 1, 1});
  // In the x–z plane, facing +y.
  static std::shared_ptr<Mesh> plane(glm::vec2 size = {10, 10});
  // In the x–y plane, facing -z (toward a camera looking down +z).
  static std::shared_ptr<Mesh> quad(glm::vec2 size = {1, 1});
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16);
  // A cone along +z: its base around the origin, its tip at (0, 0, length).
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float length = 1.0f, int segments = 16);
  // Adds another mesh moved by offset and scaled (for composite models).
  void append(const Mesh& other, glm::vec3 offset, glm::vec3 scale = {1, 1, 1});
};

}  // namespace engine
