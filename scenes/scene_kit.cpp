// The shared scene building blocks.
#include "scenes/scene_kit.h"

namespace scene_kit {

engine::Camera& addMainCamera(engine::Engine& engine, const std::string& name, glm::vec3 position,
                              glm::vec4 background) {
  engine::SceneObject& object = engine.createObject(name);
  object.setTag(MAIN_CAMERA_TAG);
  object.transform().setPosition(position);
  auto& camera = object.addComponent<engine::Camera>();
  camera.backgroundColor = background;
  return camera;
}

engine::TextLabel& addLabel(engine::Engine& engine, const std::string& name, const std::string& text,
                            const LabelStyle& style) {
  auto& label = engine.createObject(name).addComponent<engine::TextLabel>();
  label.text = text;
  label.rect = {style.anchor, style.offset, style.size};
  label.fontSize = style.fontSize;
  label.color = style.color;
  label.alignment = style.alignment;
  return label;
}

engine::SceneObject& addModel(engine::Engine& engine, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                              glm::vec4 color) {
  engine::SceneObject& object = engine.createObject(name);
  object.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::create(color));
  return object;
}

std::shared_ptr<engine::Mesh> aircraftMesh(float length) {
  const float s = length / 4.0f;
  auto mesh = engine::Mesh::cube({0.5f * s, 0.5f * s, 3.0f * s});           // fuselage
  mesh->append(*engine::Mesh::cone(0.3f * s, 1.0f * s), {0, 0, 1.5f * s});  // nose
  mesh->append(*engine::Mesh::cube({4.0f * s, 0.08f * s, 1.2f * s}), {0, 0, -0.1f * s});        // wings
  mesh->append(*engine::Mesh::cube({1.6f * s, 0.06f * s, 0.5f * s}), {0, 0, -1.35f * s});       // tailplane
  mesh->append(*engine::Mesh::cube({0.06f * s, 0.8f * s, 0.6f * s}), {0, 0.4f * s, -1.3f * s});  // fin
  return mesh;
}

}  // namespace scene_kit
