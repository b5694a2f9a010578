// Components that draw: mesh renderers (a mesh with a material) and sprite
// renderers (a textured quad facing its forward axis).
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), sharedMaterial_(std::move(material)) {}

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // The renderer's own material: copied from the shared one on first use.
  Material& material();
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void setSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
  }
  void publishState(StateWriter& writer) const override;
  // The copy shares the material this renderer draws with and makes its own on first use.
  std::shared_ptr<Component> clone() const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Texture2D> sprite;
  glm::vec4 color{1.0f};
  glm::vec2 size{1.0f, 1.0f};  // world units
  std::shared_ptr<Component> clone() const override { return copyOf(*this); }
};

}  // namespace engine
