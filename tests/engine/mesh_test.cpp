// Primitive meshes and appending: sizes, outward normals, texture coordinates
// and counter-clockwise front faces, also as a camera sees them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/mesh.h"

namespace {

using engine::Mesh;

glm::vec3 corner(const Mesh& mesh, size_t triangle, int k) { return mesh.vertices[mesh.indices[triangle * 3 + k]]; }

// Every array matches, and every triangle with area faces the way its normals point,
// winding counter-clockwise when seen from that side; for a convex shape, given a
// point inside it, the normals point away from that point.
void expectWellFormed(const Mesh& mesh, std::optional<glm::vec3> inside) {
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f);
    EXPECT_GE(mesh.uvs[i].x, 0.0f);
    EXPECT_LE(mesh.uvs[i].x, 1.0f);
    EXPECT_GE(mesh.uvs[i].y, 0.0f);
    EXPECT_LE(mesh.uvs[i].y, 1.0f);
  }
  int faces = 0;
  for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    const glm::vec3 a = corner(mesh, t, 0), b = corner(mesh, t, 1), c = corner(mesh, t, 2);
    const glm::vec3 area = glm::cross(b - a, c - a);
    if (glm::length(area) < 1e-7f) continue;
    ++faces;
    const glm::vec3 normal = mesh.normals[mesh.indices[t * 3]] + mesh.normals[mesh.indices[t * 3 + 1]] +
                             mesh.normals[mesh.indices[t * 3 + 2]];
    // In +x right, +y up, +z forward, counter-clockwise from the front means the
    // cross product points away from the viewer.
    EXPECT_LT(glm::dot(area, normal), 0.0f) << "triangle " << t;
    if (inside) {
      EXPECT_GT(glm::dot((a + b + c) / 3.0f - *inside, normal), 0.0f) << "triangle " << t << " faces inward";
    }
  }
  EXPECT_GT(faces, 0);
}

glm::vec3 extent(const Mesh& mesh, const std::function<float(float, float)>& pick) {
  glm::vec3 out = mesh.vertices.front();
  for (glm::vec3 v : mesh.vertices) out = {pick(out.x, v.x), pick(out.y, v.y), pick(out.z, v.z)};
  return out;
}
glm::vec3 lowest(const Mesh& mesh) { return extent(mesh, [](float a, float b) { return std::min(a, b); }); }
glm::vec3 highest(const Mesh& mesh) { return extent(mesh, [](float a, float b) { return std::max(a, b); }); }

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Mesh, PrimitivesHaveTheirSizeOutwardNormalsAndFrontFaces) {
  const auto cube = Mesh::cube({2, 4, 6});
  expectWellFormed(*cube, glm::vec3(0));
  expectNear(lowest(*cube), {-1, -2, -3});
  expectNear(highest(*cube), {1, 2, 3});
  EXPECT_EQ(cube->indices.size(), 36u);

  const auto sphere = Mesh::sphere(1.5f, 12);
  expectWellFormed(*sphere, glm::vec3(0));
  for (glm::vec3 v : sphere->vertices) EXPECT_NEAR(glm::length(v), 1.5f, 1e-5f);

  const auto cone = Mesh::cone(0.5f, 2.0f, 16);
  expectWellFormed(*cone, glm::vec3(0, 0, 0.5f));
  expectNear(highest(*cone), {0.5f, 0.5f, 2.0f});
  expectNear(lowest(*cone), {-0.5f, -0.5f, 0.0f});

  const auto plane = Mesh::plane({10, 4});
  expectWellFormed(*plane, std::nullopt);
  for (glm::vec3 normal : plane->normals) expectNear(normal, {0, 1, 0});
  expectNear(highest(*plane), {5, 0, 2});

  const auto quad = Mesh::quad({1, 2});
  expectWellFormed(*quad, std::nullopt);
  for (glm::vec3 normal : quad->normals) expectNear(normal, {0, 0, -1});
  expectNear(lowest(*quad), {-0.5f, -1, 0});
}

TEST(Mesh, AQuadInFrontOfACameraShowsItsFrontCounterClockwiseAndUpright) {
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  engine.addScene("S", [&](engine::Engine& e) { camera = &e.createObject("Camera").addComponent<engine::Camera>(); });
  engine.loadSceneNow(0);
  const auto quad = Mesh::quad({2, 2});
  for (size_t t = 0; t < quad->indices.size() / 3; ++t) {
    const glm::vec3 a = camera->worldToScreenPoint(corner(*quad, t, 0) + glm::vec3(0, 0, 5));
    const glm::vec3 b = camera->worldToScreenPoint(corner(*quad, t, 1) + glm::vec3(0, 0, 5));
    const glm::vec3 c = camera->worldToScreenPoint(corner(*quad, t, 2) + glm::vec3(0, 0, 5));
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(signedArea, 0.0f) << "triangle " << t;
  }
  // Texture coordinates grow to the right and upward on screen.
  for (size_t i = 0; i < quad->vertices.size(); ++i) {
    const glm::vec3 screen = camera->worldToViewportPoint(quad->vertices[i] + glm::vec3(0, 0, 5));
    EXPECT_EQ(screen.x > 0.5f, quad->uvs[i].x > 0.5f);
    EXPECT_EQ(screen.y > 0.5f, quad->uvs[i].y > 0.5f);
  }
}

TEST(Mesh, AppendMovesScalesAndKeepsFacesOutward) {
  Mesh model;
  model.append(*Mesh::cube(), {0, 0, 0}, {4, 1, 1});
  const size_t firstPart = model.vertices.size();
  model.append(*Mesh::cone(), {0, 0, 0.5f}, {1, 1, 2});
  expectWellFormed(model, std::nullopt);
  ASSERT_EQ(model.vertices.size(), firstPart + Mesh::cone()->vertices.size());
  expectNear(lowest(model), {-2, -0.5f, -0.5f});
  expectNear(highest(model), {2, 0.5f, 2.5f});
  for (size_t i = 36; i < model.indices.size(); ++i) EXPECT_GE(model.indices[i], firstPart);

  // Stretching a sphere into an ellipsoid gives the ellipsoid's normals.
  Mesh stretched;
  stretched.append(*Mesh::sphere(1.0f, 8), {0, 0, 0}, {3, 1, 1});
  for (size_t i = 0; i < stretched.vertices.size(); ++i) {
    const glm::vec3 v = stretched.vertices[i];
    expectNear(stretched.normals[i], glm::normalize(glm::vec3(v.x / 9.0f, v.y, v.z)));
  }

  // A mirroring scale turns the winding too, so the mirrored cube still shows its outside.
  Mesh mirrored;
  mirrored.append(*Mesh::cube(), {0, 0, 0}, {-1, 1, 1});
  expectWellFormed(mirrored, glm::vec3(0));
}

}  // namespace
