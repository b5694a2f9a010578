// The shared scene building blocks.
#include "scenes/scene_kit.h"

#include "scenes/sounds.h"
#include "platform/kivo_game_object.h"

namespace scene_kit {

// Safe to call on each build of a scene: the receiver survives loads, so a later call finds it by
// name and returns before making a second one.
void addCallbackReceiver(engine::Engine& engine) {
  if (engine.find(KivoGameObject::OBJECT_NAME) != nullptr) return;
  engine::SceneObject& object = engine.createObject(KivoGameObject::OBJECT_NAME);
  object.keepAcrossLoads();
  object.addComponent<KivoGameObject>();
}

engine::Camera& addMainCamera(engine::Engine& engine, const std::string& name, glm::vec3 position,
                              glm::vec4 background) {
  // Only the position is set, so the camera keeps its default orientation.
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
  // The order is anchor, offset, size; all three are vec2, so a swap would still compile.
  label.rect = {style.anchor, style.offset, style.size};
  label.fontSize = style.fontSize;
  label.color = style.color;
  label.alignment = style.alignment;
  return label;
}

engine::MeshRenderer& addMesh(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh, glm::vec4 color) {
  // The mesh may be shared between objects, but each call creates a new material, so recolouring
  // one object leaves the others alone.
  return object.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::create(color));
}

engine::AudioSource& addSound(engine::SceneObject& object, engine::AudioClip clip, float volume) {
  auto& source = object.addComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.volume = volume;
  return source;
}

// Unlike the callback receiver, the object is neither looked up first nor marked to survive loads,
// so call this once per scene; a second call adds another source.
engine::AudioSource& addMusic(engine::Engine& engine, float volume) {
  engine::AudioSource& music = addSound(engine.createObject("Music"), sounds::music(), volume);
  music.loop = true;
  music.playOnAwake = true;
  return music;
}

}  // namespace scene_kit
