// The input diagnostics scenes: the 3D controller model with the lists and
// the plots, the four players' input table, and the 2D virtual controller
// with a quit button driven by the UI navigation module.
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "examples/kivo_example_button_events.h"
#include "examples/kivo_input_test.h"
#include "examples/kivo_plot_axis_button.h"
#include "examples/kivo_plot_fps.h"
#include "examples/kivo_plot_mesh_thumbstick.h"
#include "examples/kivo_show_engine_input.h"
#include "examples/virtual_controller.h"
#include "platform/input/kivo_input_module.h"
#include "scenes/example_pictures.h"
#include "scenes/example_scenes.h"
#include "scenes/scene_kit.h"

namespace {

using engine::Color32;

engine::SpriteRenderer& addSprite(engine::Engine& engine, const std::string& name,
                                  std::shared_ptr<engine::Texture2D> picture, glm::vec3 position, glm::vec2 size,
                                  engine::SceneObject* parent = nullptr) {
  engine::SceneObject& object = engine.createObject(name);
  if (parent != nullptr) object.transform().setParent(&parent->transform(), false);
  object.transform().setLocalPosition(position);
  auto& sprite = object.addComponent<engine::SpriteRenderer>();
  sprite.sprite = std::move(picture);
  sprite.size = size;
  return sprite;
}

// A part lit while pressed, over its unlit picture; hidden until pressed.
engine::SpriteRenderer& addLitPart(engine::Engine& engine, const std::string& name,
                                   const std::shared_ptr<engine::Texture2D>& unlit,
                                   const std::shared_ptr<engine::Texture2D>& lit, glm::vec2 at, glm::vec2 size) {
  addSprite(engine, name + "Base", unlit, {at, 0.0f}, size);
  engine::SpriteRenderer& part = addSprite(engine, name, lit, {at, -0.01f}, size);
  part.sceneObject().setActive(false);
  return part;
}

// A part of the controller model: one primitive mesh in a material of its own.
engine::MeshRenderer& addPart(engine::Engine& engine, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                              glm::vec3 position, glm::vec4 color = glm::vec4(1.0f)) {
  engine::SceneObject& object = engine.createObject(name);
  object.transform().setLocalPosition(position);
  return scene_kit::addMesh(object, std::move(mesh), color);
}

// A plot's picture: a square lying face up under the camera.
engine::MeshRenderer& addPlotSquare(engine::Engine& engine, const std::string& name, glm::vec3 position) {
  engine::MeshRenderer& square = addPart(engine, name, engine::Mesh::quad({4.6f, 4.6f}), position);
  square.transform().setLocalEulerAngles({90.0f, 180.0f, 0.0f});
  return square;
}

}  // namespace

void buildInputDiagnosticsScene(engine::Engine& engine) {
  // Looking straight down on the model, turned so its left stick (at +x) is on the left.
  engine::Camera& camera =
      scene_kit::addMainCamera(engine, "ThumbstickPlotCamera", {-13.6f, 25.0f, 0.0f}, {0.1f, 0.1f, 0.12f, 1.0f});
  camera.transform().setEulerAngles({90.0f, 180.0f, 0.0f});

  auto& show = engine.createObject("KivoShowEngineInput").addComponent<KivoShowEngineInput>();
  show.ThumbstickPlotCamera = &camera;
  addPart(engine, "Body", engine::Mesh::cube({17.0f, 1.2f, 8.0f}), {0.0f, 0.0f, -2.6f}, {0.22f, 0.23f, 0.26f, 1.0f});
  const auto stick = engine::Mesh::cube({1.8f, 0.5f, 1.8f});
  show.RendererAxisLeft = &addPart(engine, "AxisLeft", stick, {5.503977f, 1.127527f, -3.344945f});
  show.RendererAxisRight = &addPart(engine, "AxisRight", stick, {-2.707688f, 1.11295f, -1.354063f});
  // The face buttons around (-5.5, -3.3): P below, W right of M, H above.
  const auto face = engine::Mesh::sphere(0.55f);
  show.RendererButtonP = &addPart(engine, "ButtonP", face, {-5.5f, 0.8f, -2.2f});
  show.RendererButtonM = &addPart(engine, "ButtonM", face, {-4.4f, 0.8f, -3.3f});
  show.RendererButtonW = &addPart(engine, "ButtonW", face, {-6.6f, 0.8f, -3.3f});
  show.RendererButtonH = &addPart(engine, "ButtonH", face, {-5.5f, 0.8f, -4.4f});
  // The D-pad around (2.7, -1.35), mirroring the right stick.
  const auto pad = engine::Mesh::cube({0.8f, 0.4f, 0.8f});
  show.RendererDpadUp = &addPart(engine, "DpadUp", pad, {2.7f, 0.8f, -2.2f});
  show.RendererDpadDown = &addPart(engine, "DpadDown", pad, {2.7f, 0.8f, -0.5f});
  show.RendererDpadLeft = &addPart(engine, "DpadLeft", pad, {3.55f, 0.8f, -1.35f});
  show.RendererDpadRight = &addPart(engine, "DpadRight", pad, {1.85f, 0.8f, -1.35f});
  const auto shoulder = engine::Mesh::cube({3.4f, 0.5f, 0.7f});
  show.RendererLB = &addPart(engine, "LB", shoulder, {5.5f, 0.4f, -7.0f});
  show.RendererRB = &addPart(engine, "RB", shoulder, {-5.5f, 0.4f, -7.0f});
  const auto trigger = engine::Mesh::cube({2.6f, 0.5f, 0.9f});
  show.RendererLT = &addPart(engine, "LT", trigger, {5.5f, 0.4f, -8.0f});
  show.RendererRT = &addPart(engine, "RT", trigger, {-5.5f, 0.4f, -8.0f});

  // The plots ride on the camera; their pictures lie below the model.
  engine::SceneObject& plots = camera.sceneObject();
  auto& chart = plots.addComponent<KivoPlotAxisButton>();
  chart.PlotMaterial = addPlotSquare(engine, "AxisButtonPlot", {6.3f, 0.0f, 8.0f}).sharedMaterial();
  auto& frames = plots.addComponent<KivoPlotFPS>();
  frames.PlotMaterial = addPlotSquare(engine, "FpsPlot", {1.1f, 0.0f, 8.0f}).sharedMaterial();
  // The stick traces' counts go under their squares, one line each (pixels of the 720p screen).
  auto& leftTrace = plots.addComponent<KivoPlotMeshThumbstick>();
  leftTrace.PlotMesh = &addPlotSquare(engine, "LeftStickPlot", {-4.1f, 0.0f, 8.0f});
  leftTrace.m_labelPosition = {345.0f, 520.0f};
  auto& rightTrace = plots.addComponent<KivoPlotMeshThumbstick>();
  rightTrace.PlotMesh = &addPlotSquare(engine, "RightStickPlot", {-9.3f, 0.0f, 8.0f});
  rightTrace.m_labelPosition = {475.0f, 545.0f};
}

void buildInputTestScene(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -10.0f}, {0.05f, 0.05f, 0.08f, 1.0f});
  engine.createObject("KivoInputTest").addComponent<KivoInputTest>();
}

void buildVirtualControllerScene(engine::Engine& engine) {
  scene_kit::addMainCamera(engine, "Main Camera", {0.0f, 0.0f, -2.2f}, {0.08f, 0.09f, 0.12f, 1.0f});
  const auto disc = [](Color32 color) { return example_pictures::disc(64, color); };
  const auto box = [](Color32 color) { return example_pictures::roundedBox(64, 32, color); };
  const Color32 grey{90, 92, 100, 255};

  addSprite(engine, "Body", example_pictures::roundedBox(256, 136, {40, 42, 48, 255}), {0.0f, 0.0f, 0.02f},
            {1.7f, 0.9f});
  auto& controller = engine.createObject("VirtualController").addComponent<VirtualController>();

  // The face buttons: O below, U left, Y above, A right.
  controller.button_o = &addLitPart(engine, "button_o", disc(grey), disc({60, 220, 90, 255}), {0.5f, 0.0f}, {0.12f, 0.12f});
  controller.button_u = &addLitPart(engine, "button_u", disc(grey), disc({70, 130, 255, 255}), {0.38f, 0.12f}, {0.12f, 0.12f});
  controller.button_y = &addLitPart(engine, "button_y", disc(grey), disc({250, 210, 40, 255}), {0.5f, 0.24f}, {0.12f, 0.12f});
  controller.button_a = &addLitPart(engine, "button_a", disc(grey), disc({240, 60, 60, 255}), {0.62f, 0.12f}, {0.12f, 0.12f});

  const Color32 white{250, 250, 250, 255};
  controller.button_dpad_up = &addLitPart(engine, "button_dpad_up", box(grey), box(white), {-0.22f, -0.1f}, {0.07f, 0.09f});
  controller.button_dpad_down = &addLitPart(engine, "button_dpad_down", box(grey), box(white), {-0.22f, -0.28f}, {0.07f, 0.09f});
  controller.button_dpad_left = &addLitPart(engine, "button_dpad_left", box(grey), box(white), {-0.31f, -0.19f}, {0.09f, 0.07f});
  controller.button_dpad_right = &addLitPart(engine, "button_dpad_right", box(grey), box(white), {-0.13f, -0.19f}, {0.09f, 0.07f});

  const Color32 amber{255, 170, 40, 255};
  controller.button_lb = &addLitPart(engine, "button_lb", box(grey), box(amber), {-0.5f, 0.5f}, {0.36f, 0.07f});
  controller.button_rb = &addLitPart(engine, "button_rb", box(grey), box(amber), {0.5f, 0.5f}, {0.36f, 0.07f});
  controller.axis_lt = &addLitPart(engine, "axis_lt", box(grey), box(amber), {-0.5f, 0.6f}, {0.28f, 0.07f});
  controller.axis_rt = &addLitPart(engine, "axis_rt", box(grey), box(amber), {0.5f, 0.6f}, {0.28f, 0.07f});
  controller.button_menu = &addLitPart(engine, "button_menu", disc(grey), disc(white), {0.0f, 0.2f}, {0.07f, 0.07f});

  // Each stick sits in a holder turned back by the 225 degrees of the
  // controller's own input turn, so it moves on screen as it is pushed.
  auto stick = [&](const std::string& name, glm::vec2 at, engine::SpriteRenderer*& cap, engine::SpriteRenderer*& thumb) {
    addSprite(engine, name + "Well", disc({25, 26, 30, 255}), {at, 0.01f}, {0.26f, 0.26f});
    engine::SceneObject& holder = engine.createObject(name + "Holder");
    holder.transform().setLocalPosition({at, 0.0f});
    holder.transform().setLocalEulerAngles({0.0f, 0.0f, 135.0f});
    cap = &addSprite(engine, name, disc({150, 152, 160, 255}), {0.0f, 0.0f, -0.01f}, {0.18f, 0.18f}, &holder);
    thumb = &addSprite(engine, name + "Pressed", disc({80, 230, 255, 255}), {0.0f, 0.0f, -0.02f}, {0.18f, 0.18f}, &holder);
    thumb->sceneObject().setActive(false);
  };
  engine::SpriteRenderer *leftCap = nullptr, *leftThumb = nullptr, *rightCap = nullptr, *rightThumb = nullptr;
  stick("axis_l_stick", {-0.5f, 0.12f}, leftCap, leftThumb);
  stick("axis_r_stick", {0.2f, -0.2f}, rightCap, rightThumb);
  controller.axis_l_stick = leftCap;
  controller.axis_thumbl = leftThumb;
  controller.axis_r_stick = rightCap;
  controller.axis_thumbr = rightThumb;

  // A quit button the controller selects and presses through the UI event system.
  engine::SceneObject& events = engine.createObject("EventSystem");
  auto& system = events.addComponent<engine::EventSystem>();
  events.addComponent<tv::kivo::sdk::KivoInputModule>();
  auto& quit = engine.createObject("QuitButton").addComponent<engine::Button>();
  quit.text = "Quit";
  quit.rect = {{0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 50.0f}};
  auto& buttonEvents = quit.sceneObject().addComponent<tv::kivo::examples::KivoExampleButtonEvents>();
  quit.onClick.push_back([&buttonEvents] { buttonEvents.ApplicationQuit(); });
  system.firstSelectedObject = &quit.sceneObject();
}
