// The engine: owns the scene objects and components, the build list, the
// clock, the engine input, the screen settings, the scheduler and the queue of
// messages from other threads, and runs one frame at a time:
//   frame-start hooks (the host's work), queued messages, physics steps,
//   start pass, per-frame, due invocations and routines, late per-frame,
//   render, GUI passes (with input events a layout pass and one pass per
//   event, then a layout and a repaint pass, whose draw list the renderer
//   draws over the frame), end of frame (deferred destruction, then a
//   requested scene load), and the frame's sound mix.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio_mixer.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/engine_input.h"
#include "engine/gui.h"
#include "engine/gui_overlay.h"
#include "engine/list_loan.h"
#include "engine/object_arena.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "engine/screen.h"

namespace engine {

// Sets up every object and setting of a scene; the creation steps of the
// scene's components run after it returns.
using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
  std::string description;  // one line on what the scene shows, for scene lists
};

// Draws a frame; the host plugs one in (none when headless without screenshots).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void render(Engine& engine) = 0;
  // Draws the GUI's repaint over the frame rendered last.
  virtual void renderGui(Engine& engine, const GuiDrawList& drawList) = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the most recently constructed one alive).
  static Engine& current();
  static bool exists();

  Clock& clock() { return clock_; }
  EngineInput& input() { return input_; }
  Screen& screen() { return screen_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  Gui& gui() { return gui_; }
  // Mixed at the end of every frame; the host plays each frame's block.
  AudioMixer& audio() { return audio_; }
  const AudioMixer& audio() const { return audio_; }

  // --- build list and scene loads ---
  int addScene(std::string name, SceneBuilder build, std::string description = {});
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  // Requests a load at the end of this frame; unknown scenes log an error.
  void loadScene(int buildIndex);
  void loadScene(std::string_view name);
  // Loads at once (before the first frame, or from a test between frames).
  void loadSceneNow(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  int scenesLoaded() const { return scenesLoaded_; }

  // --- frames ---
  void step(double dt);
  void addFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }
  void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  // Draws the scene and the GUI as the last step left them: the picture of a
  // frame that was stepped without a renderer.
  void redraw(FrameRenderer& renderer);
  // Runs from the next frame on, after those added before; kept by the engine.
  void addGuiOverlay(std::shared_ptr<GuiOverlay> overlay) { overlays_.push_back(std::move(overlay)); }

  // --- objects ---
  SceneObject& createObject(std::string name);
  // A copy of the object with its children and copyable components, placed at
  // a world pose; it comes to life as any object created now.
  SceneObject& instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation);
  // Deferred to the end of the frame.
  void destroy(Object& target);
  // At once; the memory is released at the end of the frame.
  void destroyImmediate(Object& target);
  // The first object active in the hierarchy with this name, in creation order.
  SceneObject* find(std::string_view name) const;
  std::vector<SceneObject*> findWithTag(std::string_view tag) const;
  // The first component of type T on an object active in the hierarchy.
  template <class T>
  T* findFirst() const {
    return findFirst<T>([](const T&) { return true; });
  }
  // The first one that `accept` takes.
  template <class T, class Accept>
  T* findFirst(Accept accept) const {
    const std::vector<Component*>& candidates = componentsOfType<T>();
    // By index: a component attached by `accept` joins the list under the walk.
    for (size_t i = 0, count = candidates.size(); i < count; ++i) {
      Component* component = candidates[i];
      if (component == nullptr || component->destroyed() || !component->sceneObject().activeInHierarchy()) continue;
      // The list holds only components of type T.
      T* found = static_cast<T*>(component);
      if (accept(*found)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    forEachActive<T>([&out](T& component) { out.push_back(&component); });
    return out;
  }
  // Visits what findAll<T> would list, in the same order, from the type's
  // kept list without making one; the visit must not add or destroy components.
  template <class T, class Visit>
  void forEachActive(Visit visit) const {
    for (Component* component : componentsOfType<T>()) {
      if (component == nullptr || component->destroyed() || !component->sceneObject().activeInHierarchy()) continue;
      // The list holds only components of type T.
      visit(*static_cast<T*>(component));
    }
  }
  // Root objects of the active scene (not those kept across loads), active or not.
  std::vector<SceneObject*> rootObjects() const;
  // Every live object, roots and children, in creation order.
  std::vector<SceneObject*> allObjects() const;

  // --- messages ---
  // Thread-safe; delivered at the start of the next frame on the main thread.
  void postMessage(std::string objectName, std::string method, std::string payload);
  // Calls `method` with `payload` on every component of the named active
  // object whose table has it; logs an error when none has.
  void deliverMessage(std::string_view objectName, std::string_view method, const std::string& payload);

  // --- life cycle (used by SceneObject and Component) ---
  bool building() const { return building_; }
  const std::shared_ptr<ObjectArena>& arena() const { return arena_; }
  void componentAttached(Component& component);
  void activeStateChanged(SceneObject& object, bool nowActive);
  void componentEnabledChanged(Component& component);

 private:
  void bringToLife(Component& component);
  void putToSleep(Component& component);
  void destroyNow(SceneObject& object);
  void destroyNow(Component& component);
  void forEachInSubtree(SceneObject& object, const std::function<void(SceneObject&)>& visit);
  // Fills a lent list with the object's components as they are now.
  void snapshotComponents(const SceneObject& object, std::vector<Component*>& list) const;
  void performLoad(int buildIndex);
  void endOfFrame();
  // An entry of the walked lists: the component and its object side by side,
  // so the walk can ask for the object's line ahead without first waiting for
  // the component's (an object never changes for a component).
  struct WalkEntry {
    Component* component;
    SceneObject* owner;
  };
  // The components that may replace one repeating step, in creation order:
  // each joins when attached and leaves once the step's default has run for
  // it, or once destroyed.
  struct PhaseList {
    unsigned char bit;
    std::vector<WalkEntry> members;
  };
  std::array<PhaseList*, 4> phases() { return {&physicsSteps_, &updates_, &lateUpdates_, &guiSteps_}; }
  void runStartPass();
  void runPostRender();
  // `call` makes the step's own virtual call, so the walk pays no member-pointer dispatch.
  template <class Call>
  void runPhase(PhaseList& phase, Call call);
  // Drops the components whose default ran for this step in the walk just made.
  static void dropDefaulted(PhaseList& phase);
  // Visits the entries the list has now, in order; an exception ends only
  // that entry's visit (it is logged) and the walk goes on with the next.
  template <class Visit>
  void walkGuarded(const std::vector<WalkEntry>& list, Visit visit);
  // A visit reads the component's first line and its object's line of the
  // parent and local pose, hundreds of bytes on from the last visit's: both
  // addresses are in the entry. Far ahead they are asked into the second
  // level, where a walk over a scene larger than the last level can have
  // enough lines coming from memory at once; near ahead into the first.
  // Asked into the first level from far enough for memory, more lines were
  // on their way than the first level keeps track of.
  static constexpr size_t FarAhead = 64, NearAhead = 16;
  // Level: 3 into the first-level cache, 2 into the second.
  template <int Level>
  static void prefetch(const WalkEntry& entry) {
    __builtin_prefetch(entry.component, 0, Level);
    __builtin_prefetch(&entry.owner->parent_, 0, Level);
  }
  void reportFailure(const Component& component, const std::exception& failure);
  // Drops destroyed components from every list, before their memory goes.
  void sweepDestroyedComponents();
  // Drops the emptied slots of objects_ or components_; the entries left learn their new slots.
  template <class Entry>
  static void closeGaps(std::vector<Entry>& list);
  void runGuiPasses();
  void runGuiPass(const GuiEvent& event);
  void runOverlayGui();
  void deliverQueuedMessages();
  void guarded(Component& component, void (Component::*step)());

  // The components of one type, in creation order, kept from the first find
  // of that type on, so finds walk them and not every component.
  struct TypeIndex {
    const void* type;
    bool (*matches)(const Component&);
    std::vector<Component*> members;
  };
  template <class T>
  const std::vector<Component*>& componentsOfType() const {
    if constexpr (std::is_same_v<T, Component>) {
      return components_;
    } else {
      static const char type = 0;
      for (const auto& index : typeIndexes_) {
        if (index->type == &type) return index->members;
      }
      return indexType(&type, [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
    }
  }
  const std::vector<Component*>& indexType(const void* type, bool (*matches)(const Component&)) const;

  Clock clock_;
  EngineInput input_;
  Screen screen_;
  Scheduler scheduler_;
  Random random_;
  Gui gui_;
  AudioMixer audio_;
  std::vector<SceneEntry> buildList_;
  // Scene objects and components, together on huge pages; kept alive by them.
  std::shared_ptr<ObjectArena> arena_ = std::make_shared<ObjectArena>();
  // Creation order; null once destroyed. Each entry knows its slot, so a
  // destruction empties it without a search.
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  PhaseList physicsSteps_{Component::PhysicsStepBit, {}};
  PhaseList updates_{Component::UpdateBit, {}};
  PhaseList lateUpdates_{Component::LateUpdateBit, {}};
  PhaseList guiSteps_{Component::GuiBit, {}};
  std::vector<WalkEntry> unstarted_;  // creation order; the start pass takes them out
  mutable std::vector<std::unique_ptr<TypeIndex>> typeIndexes_;  // each keeps its place: finds hold its list
  bool componentsDestroyed_ = false;   // since the last sweep
  bool objectsDestroyed_ = false;      // since the last end of frame
  std::vector<std::shared_ptr<Object>> graveyard_;     // destroyed, released at end of frame
  std::vector<Handle<Object>> pendingDestroy_;
  std::optional<int> pendingLoad_;
  std::vector<std::function<void()>> frameStartHooks_;
  FrameRenderer* renderer_ = nullptr;
  std::vector<std::shared_ptr<GuiOverlay>> overlays_;
  std::mutex messageMutex_;
  using Message = std::tuple<std::string, std::string, std::string>;
  std::vector<Message> messages_;
  std::vector<Message> delivering_;  // kept between frames so delivery allocates nothing
  ListPool<Component> componentLists_;
  ListPool<SceneObject> objectLists_;
  double physicsAccumulator_ = 0.0;
  int activeScene_ = -1;
  int scenesLoaded_ = 0;
  bool building_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
