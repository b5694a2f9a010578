// Small building blocks the scene builders share: the console's callback
// receiver, the main camera, screen labels and objects showing a mesh in one
// colour.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/renderers.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace scene_kit {

inline constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

// The object "KivoGameObject" with the callback receiver, kept across loads
// from the moment it is made; none when there is one already.
void addCallbackReceiver(engine::Engine& engine);

// A camera tagged "MainCamera" on an object named `name` at `position`.
engine::Camera& addMainCamera(engine::Engine& engine, const std::string& name, glm::vec3 position,
                              glm::vec4 background);

struct LabelStyle {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{400.0f, 40.0f};
  int fontSize = 24;
  glm::vec4 color{1.0f};
  engine::TextAlignment alignment = engine::TextAlignment::Center;
};

// A screen text label on an object of its own.
engine::TextLabel& addLabel(engine::Engine& engine, const std::string& name, const std::string& text,
                            const LabelStyle& style);

// A mesh renderer with a material of its own in one colour.
engine::MeshRenderer& addMesh(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh, glm::vec4 color);

// An audio source playing `clip` at `volume`.
engine::AudioSource& addSound(engine::SceneObject& object, engine::AudioClip clip, float volume = 1.0f);

// The music loop on an object named "Music", playing from the scene's start.
engine::AudioSource& addMusic(engine::Engine& engine, float volume);

}  // namespace scene_kit
