// Mesh renderers: the per-renderer material instance and what they publish.
#include "engine/renderers.h"

namespace engine {

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->copy() : Material::create();
    ownsMaterial_ = true;
  }
  return *sharedMaterial_;
}

std::shared_ptr<Component> MeshRenderer::clone() const {
  auto copy = copyOf(*this);
  // The instance this renderer owns is only shared with the copy.
  copy->ownsMaterial_ = false;
  return copy;
}

void MeshRenderer::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("vertices", mesh_ ? static_cast<int>(mesh_->vertices.size()) : 0, FieldAccess::ReadOnly);
  writer.field("material", sharedMaterial_ ? sharedMaterial_->name() : std::string(), FieldAccess::ReadOnly);
  writer.field("ownMaterial", ownsMaterial_, FieldAccess::ReadOnly);
  if (sharedMaterial_) {
    writer.field("color", sharedMaterial_->color(), FieldAccess::ReadOnly);
    const auto& texture = sharedMaterial_->mainTexture();
    writer.field("mainTexture", texture ? texture->name() : std::string(), FieldAccess::ReadOnly);
    writer.field("mainTextureOffset", sharedMaterial_->mainTextureOffset(), FieldAccess::ReadOnly);
  }
}

}  // namespace engine
