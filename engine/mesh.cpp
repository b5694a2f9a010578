// The primitive meshes and mesh appending. Every face winds counter-clockwise
// as seen from in front of it; in the engine's axes (+x right, +y up, +z
// forward) a viewer looking along -n with up v has cross(v, -n) to its right.
#include "engine/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

uint32_t vertexCount(const Mesh& mesh) { return static_cast<uint32_t>(mesh.vertices.size()); }

void addVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.vertices.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
}

void addTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

// A rectangle facing `normal`, `up` pointing up the texture; half extents along right and up.
void addFace(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 halfSize) {
  const glm::vec3 right = glm::cross(up, -normal) * halfSize.x;
  const glm::vec3 upward = up * halfSize.y;
  const uint32_t first = vertexCount(mesh);
  addVertex(mesh, centre - right - upward, normal, {0, 0});
  addVertex(mesh, centre + right - upward, normal, {1, 0});
  addVertex(mesh, centre + right + upward, normal, {1, 1});
  addVertex(mesh, centre - right + upward, normal, {0, 1});
  addTriangle(mesh, first, first + 1, first + 2);
  addTriangle(mesh, first, first + 2, first + 3);
}
}  // namespace

std::shared_ptr<Mesh> Mesh::cube(glm::vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  addFace(*mesh, {h.x, 0, 0}, x, y, {h.z, h.y});
  addFace(*mesh, {-h.x, 0, 0}, -x, y, {h.z, h.y});
  addFace(*mesh, {0, h.y, 0}, y, z, {h.x, h.z});
  addFace(*mesh, {0, -h.y, 0}, -y, -z, {h.x, h.z});
  addFace(*mesh, {0, 0, h.z}, z, y, {h.x, h.y});
  addFace(*mesh, {0, 0, -h.z}, -z, y, {h.x, h.y});
  return mesh;
}

std::shared_ptr<Mesh> Mesh::plane(glm::vec2 size) {
  auto mesh = std::make_shared<Mesh>();
  addFace(*mesh, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, size * 0.5f);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::quad(glm::vec2 size) {
  auto mesh = std::make_shared<Mesh>();
  addFace(*mesh, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, size * 0.5f);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const int around = std::max(segments, 3);
  const int rings = std::max(segments / 2, 2);
  // Rings from the south pole up; each ring repeats its first vertex to close the seam.
  for (int ring = 0; ring <= rings; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(rings);
    const float latitude = (v - 0.5f) * std::numbers::pi_v<float>;
    for (int step = 0; step <= around; ++step) {
      const float u = static_cast<float>(step) / static_cast<float>(around);
      const float longitude = u * TwoPi;
      const glm::vec3 normal{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                             std::cos(latitude) * std::cos(longitude)};
      addVertex(*mesh, normal * radius, normal, {u, v});
    }
  }
  // Seen from outside, longitude grows to the left.
  const auto at = [&](int ring, int step) { return static_cast<uint32_t>(ring * (around + 1) + step); };
  for (int ring = 0; ring < rings; ++ring) {
    for (int step = 0; step < around; ++step) {
      const uint32_t bottomLeft = at(ring, step + 1), bottomRight = at(ring, step);
      const uint32_t topLeft = at(ring + 1, step + 1), topRight = at(ring + 1, step);
      if (ring > 0) addTriangle(*mesh, bottomLeft, bottomRight, topRight);
      if (ring < rings - 1) addTriangle(*mesh, bottomLeft, topRight, topLeft);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float length, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const int around = std::max(segments, 3);
  const float base = 0.0f, tip = length;
  // Side: one triangle per segment, normals across the slant.
  for (int step = 0; step < around; ++step) {
    const float u0 = static_cast<float>(step) / static_cast<float>(around);
    const float u1 = static_cast<float>(step + 1) / static_cast<float>(around);
    const auto rim = [&](float u) { return glm::vec3(std::cos(u * TwoPi), std::sin(u * TwoPi), 0.0f); };
    const auto slant = [&](glm::vec3 direction) {
      return glm::normalize(glm::vec3(direction.x * length, direction.y * length, radius));
    };
    const uint32_t first = vertexCount(*mesh);
    addVertex(*mesh, rim(u1) * radius + glm::vec3(0, 0, base), slant(rim(u1)), {u1, 0});
    addVertex(*mesh, rim(u0) * radius + glm::vec3(0, 0, base), slant(rim(u0)), {u0, 0});
    addVertex(*mesh, {0, 0, tip}, slant(rim((u0 + u1) * 0.5f)), {(u0 + u1) * 0.5f, 1});
    addTriangle(*mesh, first, first + 1, first + 2);
  }
  // Base: a fan facing -z.
  const uint32_t centre = vertexCount(*mesh);
  addVertex(*mesh, {0, 0, base}, {0, 0, -1}, {0.5f, 0.5f});
  for (int step = 0; step <= around; ++step) {
    const float angle = static_cast<float>(step) / static_cast<float>(around) * TwoPi;
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    addVertex(*mesh, {direction * radius, base}, {0, 0, -1}, direction * 0.5f + 0.5f);
    if (step > 0) addTriangle(*mesh, centre, centre + static_cast<uint32_t>(step), centre + static_cast<uint32_t>(step) + 1);
  }
  return mesh;
}

void Mesh::append(const Mesh& other, glm::vec3 offset, glm::vec3 scale) {
  const uint32_t first = vertexCount(*this);
  // A mirroring scale turns the faces inside out unless their winding turns too.
  const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  // Normals go by the cofactors of the scale (finite when an axis is flattened),
  // signed so that they keep pointing out of a mirrored mesh.
  const glm::vec3 normalScale = glm::vec3(scale.y * scale.z, scale.x * scale.z, scale.x * scale.y) *
                                (mirrored ? -1.0f : 1.0f);
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    vertices.push_back(other.vertices[i] * scale + offset);
    const glm::vec3 normal = i < other.normals.size() ? other.normals[i] : glm::vec3(0.0f);
    const glm::vec3 scaled = normal * normalScale;
    normals.push_back(glm::dot(scaled, scaled) > 0.0f ? glm::normalize(scaled) : normal);
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const uint32_t a = first + other.indices[i], b = first + other.indices[i + 1], c = first + other.indices[i + 2];
    if (mirrored) {
      addTriangle(*this, a, c, b);
    } else {
      addTriangle(*this, a, b, c);
    }
  }
}

}  // namespace engine
