// The frame loop, object ownership, life-cycle delivery, scene loads and
// message delivery of the engine.
#include "engine/engine.h"

#include <algorithm>
#include <exception>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/system_call.h"

namespace engine {

namespace {
// Drives frames, owns the scene objects and delivers life-cycle steps and messages to their
// components. A frame runs messages, physics, starts, updates, rendering and GUI, then carries out
// the destructions and scene load asked for meanwhile. Walks go over lists of raw pointers, so
// destruction only marks a component, empties its slot and moves its ownership to the graveyard;
// the end-of-frame sweep takes it off the lists before the graveyard lets go. While building_ is
// set, creation and enabling steps are held back, and a later pass delivers them once the objects
// are set up.
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine()
    : scheduler_(clock_), previous_(currentEngine) {
  // previous_ has already taken the engine that was current, and the destructor puts it back.
  // Engines that overlap must therefore be destroyed in reverse order of creation.
  currentEngine = this;
}

Engine::~Engine() {
  // Starting from roots is enough, since destroyNow takes the whole subtree with it and leaves
  // null slots behind, which the first test skips.
  for (auto& object : objects_) {
    if (object && !object->destroyed() && object->parent() == nullptr) destroyNow(*object);
  }
  // The sweep asks listed components whether they are destroyed, so it must run while the
  // graveyard still keeps them in memory.
  sweepDestroyedComponents();
  graveyard_.clear();
  currentEngine = previous_;
}

Engine& Engine::current() { return *currentEngine; }
bool Engine::exists() { return currentEngine != nullptr; }

// ---------------------------------------------------------------- build list

int Engine::addScene(std::string name, SceneBuilder build, std::string description) {
  buildList_.push_back({std::move(name), std::move(build), std::move(description)});
  return static_cast<int>(buildList_.size()) - 1;
}

void Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::error("Scene with build index {0} is not in the build list", buildIndex);
    return;
  }
  // Only noted here; endOfFrame does the load, so the running frame finishes in the old scene. A
  // later request in the same frame replaces this one.
  pendingLoad_ = buildIndex;
}

void Engine::loadScene(std::string_view name) {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].name == name) {
      pendingLoad_ = static_cast<int>(i);
      return;
    }
  }
  Log::error("Scene '{0}' is not in the build list", name);
}

void Engine::loadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::error("Scene with build index {0} is not in the build list", buildIndex);
    return;
  }
  performLoad(buildIndex);
}

std::string Engine::activeSceneName() const {
  return activeScene_ >= 0 ? buildList_[static_cast<size_t>(activeScene_)].name : std::string();
}

void Engine::performLoad(int buildIndex) {
  // The kept flag is read on roots only, so a kept root keeps its whole subtree.
  for (auto& object : objects_) {
    if (object && !object->destroyed() && object->parent() == nullptr && !object->keptAcrossLoads_) {
      destroyNow(*object);
    }
  }
  // Set before the build, because createObject stamps each new object with activeScene_.
  activeScene_ = buildIndex;
  ++scenesLoaded_;
  // Destroyed objects leave null slots until the end-of-frame sweep, so this index stays the start
  // of the new scene's objects.
  const size_t firstNew = objects_.size();
  building_ = true;
  try {
    SystemCall call;
    // If the build throws, the objects made so far stay and still come to life below.
    buildList_[static_cast<size_t>(buildIndex)].build(*this);
  } catch (const std::exception& failure) {
    Log::error("Building scene '{0}' failed: {1}", buildList_[static_cast<size_t>(buildIndex)].name, failure.what());
  }
  building_ = false;
  Log::info("Loaded scene '{0}' (build index {1})", buildList_[static_cast<size_t>(buildIndex)].name, buildIndex);
  // Creation steps for the whole scene, in creation order.
  for (size_t i = firstNew; i < objects_.size(); ++i) {
    // onCreate and onEnable may add objects or components and so reallocate these vectors. Hence
    // the walk by index, with the size read again each round, and the shared_ptr copies. Anything
    // already alive is passed over by the flags in bringToLife.
    std::shared_ptr<SceneObject> object = objects_[i];
    if (!object || object->destroyed() || !object->activeInHierarchy()) continue;
    for (size_t c = 0; c < object->components_.size(); ++c) {
      std::shared_ptr<Component> component = object->components_[c];
      if (!component->destroyed() && object->activeInHierarchy()) bringToLife(*component);
    }
  }
}

// ---------------------------------------------------------------- frames

void Engine::step(double dt) {
  clock_.beginFrame(dt);
  input_.beginFrame();
  for (auto& hook : frameStartHooks_) hook();
  deliverQueuedMessages();

  physicsAccumulator_ += dt * clock_.timeScale();
  // A frame of 0.05 s at scale 1 runs two steps and leaves 0.01; the next such frame starts from
  // 0.06 and runs three. The tolerance keeps rounding in the sum from putting off a step that is
  // due.
  while (physicsAccumulator_ + Clock::TimeTolerance >= Clock::PhysicsStep) {
    physicsAccumulator_ -= Clock::PhysicsStep;
    clock_.enterPhysicsStep();
    runPhase(physicsSteps_, [](Component& component) { component.onPhysicsStep(); });
    clock_.leavePhysicsStep();
  }

  // Must come before the updates, because runPhase skips components not yet started. Physics steps
  // ran earlier in the frame, so a new component gets its first one only in a later frame.
  runStartPass();
  runPhase(updates_, [](Component& component) { component.onUpdate(); });
  scheduler_.runDue();
  runPhase(lateUpdates_, [](Component& component) { component.onLateUpdate(); });
  if (renderer_ != nullptr) renderer_->render(*this);
  runPostRender();
  runGuiPasses();
  endOfFrame();
  // Mixed last, so sounds started in this frame, even by a scene loaded in endOfFrame, are in its
  // block. dt is the unscaled length: the time scale does not change how much is mixed.
  audio_.mixFrame(dt);
}

// Draws the present state again, with the GUI draw list as it stands, without advancing the clock
// or running component steps.
void Engine::redraw(FrameRenderer& renderer) {
  renderer.render(*this);
  renderer.renderGui(*this, gui_.drawList());
}

// Components added during a walk wait for the next frame: a walk covers the
// entries its list had when it began. One try around the whole walk, resumed
// after a failure, keeps each call as cheap as the call itself.
template <class Visit>
void Engine::walkGuarded(const std::vector<WalkEntry>& list, Visit visit) {
  // Entries are reached by index because a visit may add a component and reallocate the list.
  // Nothing may erase from the list during a walk, since count is fixed here.
  const size_t count = list.size();
  // Far from the end, both requests go out without a check of the bounds.
  const size_t unchecked = count > FarAhead ? count - FarAhead : 0;
  // i lives outside the try, so after a failure it still names the entry that threw and the walk
  // goes on with the one after it. Only std::exception is caught; anything else ends the walk.
  for (size_t i = 0; i < count;) {
    try {
      for (; i < unchecked; ++i) {
        // If FarAhead were 8 and count 100, this loop would stop after i = 91, whose far request
        // reads entry 99, the last. The near request is within bounds as long as NearAhead is not
        // larger than FarAhead.
        prefetch<2>(list[i + FarAhead]);
        prefetch<3>(list[i + NearAhead]);
        visit(*list[i].component);
      }
      for (; i < count; ++i) {
        if (i + NearAhead < count) prefetch<3>(list[i + NearAhead]);
        visit(*list[i].component);
      }
    } catch (const std::exception& failure) {
      reportFailure(*list[i].component, failure);
      ++i;
    }
  }
}

void Engine::reportFailure(const Component& component, const std::exception& failure) {
  Log::error("{0} on '{1}' failed: {2}", component.typeName(), component.sceneObject().name(), failure.what());
}

void Engine::runStartPass() {
  bool started = false;
  walkGuarded(unstarted_, [&started](Component& component) {
    // A component that is not enabled yet stays in unstarted_ and is looked at again next frame.
    if (!component.enableDelivered_ || component.started_) return;
    // Set before the call, so an onStart that throws is not tried again.
    component.started_ = true;
    started = true;
    SystemCall call;
    component.onStart();
  });
  if (started) std::erase_if(unstarted_, [](const WalkEntry& entry) { return entry.component->started_; });
}

void Engine::runPostRender() {
  ListPool<SceneObject>::Loan viewers(objectLists_);
  // The cameras' own list: a cast of every component each frame cost more than the frame's work.
  for (Component* component : componentsOfType<Camera>()) {
    // The camera index keeps destroyed components until the sweep, so they are filtered out here.
    // Collecting the objects first lets onPostRender add or remove cameras without disturbing this
    // loop.
    if (!component->destroyed() && component->isActiveAndEnabled()) viewers->push_back(&component->sceneObject());
  }
  ListPool<Component>::Loan list(componentLists_);
  for (SceneObject* viewer : *viewers) {
    snapshotComponents(*viewer, *list);
    for (Component* component : *list) {
      if (component->destroyed() || !component->enableDelivered_ || !component->started_) continue;
      guarded(*component, &Component::onPostRender);
    }
  }
}

void Engine::runGuiPasses() {
  for (const auto& overlay : overlays_) {
    SystemCall call;
    overlay->onOverlayFrame();
  }
  const glm::vec2 screenPixels{static_cast<float>(screen_.width()), static_cast<float>(screen_.height())};
  const std::vector<GuiEvent>& events = gui_.collectEvents(input_, screenPixels);
  // Input events are answered against a layout made for them; the frame's
  // final layout then sees what they changed.
  if (!events.empty()) {
    // Three input events make six passes: this layout, one for each event, then the final layout
    // and repaint. Without events only the last two run.
    runGuiPass({GuiEventType::Layout});
    for (const GuiEvent& event : events) runGuiPass(event);
  }
  runGuiPass({GuiEventType::Layout});
  runGuiPass({GuiEventType::Repaint});
  if (renderer_ != nullptr) renderer_->renderGui(*this, gui_.drawList());
}

void Engine::runGuiPass(const GuiEvent& event) {
  gui_.beginPass(event);
  // Overlays are on top: first to take an input event, last to paint.
  const bool inputEvent = event.type != GuiEventType::Layout && event.type != GuiEventType::Repaint;
  if (inputEvent) runOverlayGui();
  PhaseList& phase = guiSteps_;
  const unsigned char bit = phase.bit;
  bool defaultRan = false;
  walkGuarded(phase.members, [&](Component& component) {
    if (!component.enableDelivered_) return;
    // The component's GUI state closes also when its code throws.
    struct ComponentGui {
      Gui& gui;
      explicit ComponentGui(Gui& g, Component& c) : gui(g) { gui.beginComponent(c); }
      ~ComponentGui() { gui.endComponent(); }
    } scope(gui_, component);
    {
      SystemCall call;
      component.onGui();
    }
    // A default onGui sets its bit during the call. The list is filtered only after the walk, as
    // erasing inside it would shift entries under the index.
    defaultRan = defaultRan || (component.defaultSteps_ & bit) != 0;
  });
  if (defaultRan) dropDefaulted(phase);
  if (!inputEvent) runOverlayGui();
}

void Engine::runOverlayGui() {
  for (const auto& overlay : overlays_) {
    gui_.beginOverlay(*overlay);
    SystemCall call;
    // The try covers only the overlay's own call, so endComponent below still closes its GUI state
    // after a caught failure.
    try {
      overlay->onOverlayGui();
    } catch (const std::exception& failure) {
      Log::error("Overlay '{0}' failed: {1}", overlay->name(), failure.what());
    }
    gui_.endComponent();
  }
}

template <class Call>
void Engine::runPhase(PhaseList& phase, Call call) {
  const unsigned char bit = phase.bit;
  bool defaultRan = false;
  walkGuarded(phase.members, [&](Component& component) {
    // Destroyed components were put to sleep first, so this skips them too.
    if (!component.enableDelivered_ || !component.started_) return;
    {
      SystemCall frame;
      call(component);
    }
    defaultRan = defaultRan || (component.defaultSteps_ & bit) != 0;
  });
  if (defaultRan) dropDefaulted(phase);
}

void Engine::dropDefaulted(PhaseList& phase) {
  const unsigned char bit = phase.bit;
  // The bits are not cleared here, so a dropped component stays off this list. A copy starts with
  // no bits set and is tried afresh.
  std::erase_if(phase.members, [bit](const WalkEntry& entry) { return (entry.component->defaultSteps_ & bit) != 0; });
}

// For single life-cycle steps: a failure is logged and goes no further, so the caller carries on
// with its other components and its own bookkeeping.
void Engine::guarded(Component& component, void (Component::*step)()) {
  SystemCall call;
  try {
    (component.*step)();
  } catch (const std::exception& failure) {
    reportFailure(component, failure);
  }
}

template <class Entry>
void Engine::closeGaps(std::vector<Entry>& list) {
  size_t kept = 0;
  // Moves the entries down in their order and renumbers them: A, null, B becomes A, B, with B's
  // slot going from 2 to 1. destroyNow finds entries by engineSlot_, so slot and position must
  // always agree.
  for (Entry& entry : list) {
    if (entry == nullptr) continue;
    entry->engineSlot_ = static_cast<uint32_t>(kept);
    list[kept++] = std::move(entry);
  }
  list.resize(kept);
}

void Engine::sweepDestroyedComponents() {
  if (!componentsDestroyed_) return;
  componentsDestroyed_ = false;
  // Destroyed components are already null in components_, while the lists below still point to
  // them and have to ask each one.
  closeGaps(components_);
  const auto destroyed = [](const Component* component) { return component->destroyed(); };
  const auto destroyedEntry = [](const WalkEntry& entry) { return entry.component->destroyed(); };
  for (PhaseList* phase : phases()) std::erase_if(phase->members, destroyedEntry);
  std::erase_if(unstarted_, destroyedEntry);
  for (const auto& index : typeIndexes_) std::erase_if(index->members, destroyed);
}

const std::vector<Component*>& Engine::indexType(const void* type, bool (*matches)(const Component&)) const {
  // The first query for a type scans the existing components; afterwards componentAttached adds
  // matches and the sweep removes them. Each index is held by unique_ptr, so the returned
  // reference survives further indexes being added.
  TypeIndex& index = *typeIndexes_.emplace_back(std::make_unique<TypeIndex>(TypeIndex{type, matches, {}}));
  for (Component* component : components_) {
    if (component != nullptr && matches(*component)) index.members.push_back(component);
  }
  return index.members;
}

void Engine::endOfFrame() {
  // The list is taken out first, so a destroy requested by an onDisable or onDestroy run here
  // waits for the end of the next frame. A target queued twice is harmless, as destroyNow returns
  // at once for a destroyed one.
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& target : pending) {
    Object* object = target.get();
    if (object == nullptr) continue;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
      destroyNow(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
      destroyNow(*component);
    }
  }
  if (pendingLoad_) {
    const int index = *pendingLoad_;
    // Cleared before loading, so a loadScene called while the new scene is built or created is
    // kept for the next frame's end.
    pendingLoad_.reset();
    performLoad(index);
  }
  sweepDestroyedComponents();
  if (objectsDestroyed_) closeGaps(objects_);
  objectsDestroyed_ = false;
  // Comes last, once the lists hold no more pointers to what is released here.
  graveyard_.clear();
}


// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name) {
  auto object = makeInArena<SceneObject>(arena_, *this);
  object->setName(std::move(name));
  object->sceneIndex_ = activeScene_;
  object->engineSlot_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(object);
  return *object;
}

SceneObject& Engine::instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation) {
  std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree = [&](const SceneObject& source,
                                                                             SceneObject* parent) -> SceneObject& {
    SceneObject& copy = createObject(source.name());
    copy.setTag(source.tag());
    // The former value is put back rather than false, so copying inside a scene build or a
    // parent's copy leaves the outer hold in place.
    const bool wasBuilding = building_;
    building_ = true;  // everything is set up first, then it comes to life
    copy.activeSelf_ = source.activeSelf_;
    if (parent != nullptr) copy.transform().setParent(&parent->transform(), false);
    copy.refreshActiveInHierarchy();
    copy.transform().setLocalPosition(source.transform().localPosition());
    copy.transform().setLocalRotation(source.transform().localRotation());
    copy.transform().setLocalScale(source.transform().localScale());
    for (const auto& component : source.components_) {
      if (component->destroyed()) continue;
      // A class that does not override clone gives null; the copy is then made without that
      // component and the loss is logged.
      if (auto duplicate = component->clone()) {
        copy.attach(std::move(duplicate));
      } else {
        Log::error("{0} on '{1}' cannot be copied", component->typeName(), source.name());
      }
    }
    for (const SceneObject* child : source.children_) copyTree(*child, &copy);
    building_ = wasBuilding;
    return copy;
  };
  const size_t firstNew = objects_.size();
  SceneObject& root = copyTree(original, nullptr);
  root.setName(original.name() + "(Clone)");
  // The pose is set before anything comes to life, so onCreate and onEnable already see the final
  // position and rotation.
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  // During a scene build nothing is woken here; performLoad's own pass reaches the copies, as they
  // were added after its firstNew.
  if (!building_) {
    for (size_t i = firstNew; i < objects_.size(); ++i) {
      std::shared_ptr<SceneObject> object = objects_[i];
      if (!object || !object->activeInHierarchy()) continue;
      ListPool<Component>::Loan components(componentLists_);
      snapshotComponents(*object, *components);
      for (Component* component : *components) {
        if (!component->destroyed() && object->activeInHierarchy()) bringToLife(*component);
      }
    }
  }
  return root;
}

SceneObject& SceneObject::create(std::string name) { return Engine::current().createObject(std::move(name)); }

// Only queues the target, which goes on receiving steps until endOfFrame destroys it.
void Engine::destroy(Object& target) {
  if (auto* component = dynamic_cast<Component*>(&target)) {
    pendingDestroy_.emplace_back(Handle<Object>(static_cast<Object*>(component)));
  } else {
    pendingDestroy_.emplace_back(Handle<Object>(&target));
  }
}

void Engine::destroyImmediate(Object& target) {
  if (target.destroyed()) return;
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&target)) {
    destroyNow(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    destroyNow(*component);
  } else {
    // An engine resource: nothing else owns its life cycle.
    target.destroyed_ = true;
  }
}

void Engine::forEachInSubtree(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  visit(object);
  // The children are copied after the visit to their parent and before their own, so a visit that
  // moves or destroys a child does not upset the loop.
  ListPool<SceneObject>::Loan children(objectLists_);
  children->assign(object.children_.begin(), object.children_.end());
  for (SceneObject* child : *children) {
    if (!child->destroyed()) forEachInSubtree(*child, visit);
  }
}

void Engine::snapshotComponents(const SceneObject& object, std::vector<Component*>& list) const {
  // The raw pointers stay valid through callbacks that destroy components, because the graveyard
  // holds those until the frame ends. Callers must still check destroyed().
  list.clear();
  for (const auto& component : object.components_) list.push_back(component.get());
}

void Engine::destroyNow(SceneObject& object) {
  if (object.destroyed()) return;
  std::vector<SceneObject*> subtree;
  forEachInSubtree(object, [&](SceneObject& each) { subtree.push_back(&each); });
  ListPool<Component>::Loan components(componentLists_);
  // Two rounds: the whole subtree gets its onDisable before any component in it gets onDestroy.
  for (SceneObject* each : subtree) {
    snapshotComponents(*each, *components);
    for (Component* component : *components) putToSleep(*component);
  }
  for (SceneObject* each : subtree) {
    snapshotComponents(*each, *components);
    for (Component* component : *components) destroyNow(*component);
  }
  if (object.parent_ != nullptr) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  object.transform_.parentChanged();
  for (SceneObject* each : subtree) {
    each->destroyed_ = true;
    // Moving the owner out leaves a null slot, so the slots of other objects remain right until
    // closeGaps renumbers them.
    graveyard_.push_back(std::move(objects_[each->engineSlot_]));
  }
  objectsDestroyed_ = true;
}

void Engine::destroyNow(Component& component) {
  if (component.destroyed()) return;
  // onDisable comes before onDestroy, and clearing enableDelivered_ makes the walks skip this
  // component from here on.
  putToSleep(component);
  if (component.created_) guarded(component, &Component::onDestroy);
  scheduler_.forget(component);
  component.destroyed_ = true;
  componentsDestroyed_ = true;
  // Nulled and not erased, so the other components' engineSlot_ values still hold until the sweep.
  components_[component.engineSlot_] = nullptr;
  auto& owned = component.owner_->components_;
  for (auto it = owned.begin(); it != owned.end(); ++it) {
    if (it->get() == &component) {
      graveyard_.push_back(std::move(*it));
      owned.erase(it);
      break;
    }
  }
}

SceneObject* Engine::find(std::string_view name) const {
  // Objects stand in creation order, which closing gaps preserves, so of several with the same
  // name the oldest active one is found.
  for (const auto& object : objects_) {
    if (object && !object->destroyed() && object->activeInHierarchy() && object->name() == name) return object.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::findWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& object : objects_) {
    if (object && !object->destroyed() && object->activeInHierarchy() && object->tag() == tag) {
      out.push_back(object.get());
    }
  }
  return out;
}

std::vector<SceneObject*> Engine::rootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& object : objects_) {
    if (object && !object->destroyed() && object->parent() == nullptr && !object->keptAcrossLoads_) {
      out.push_back(object.get());
    }
  }
  return out;
}

std::vector<SceneObject*> Engine::allObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& object : objects_) {
    if (object && !object->destroyed()) out.push_back(object.get());
  }
  return out;
}

// ---------------------------------------------------------------- life cycle

void Engine::componentAttached(Component& component) {
  component.engineSlot_ = static_cast<uint32_t>(components_.size());
  components_.push_back(&component);
  const WalkEntry entry{&component, component.owner_};
  // A new component joins each repeating list whether or not its class replaces the step; the
  // first call of a default step gets it dropped.
  for (PhaseList* phase : phases()) phase->members.push_back(entry);
  unstarted_.push_back(entry);
  for (const auto& index : typeIndexes_) {
    if (index->matches(component)) index->members.push_back(&component);
  }
  if (!building_ && component.sceneObject().activeInHierarchy()) bringToLife(component);
}

void Engine::bringToLife(Component& component) {
  if (!component.created_) {
    // Set before the call, so a nested bringToLife cannot run onCreate twice. A disabled component
    // gets its onCreate too; only onEnable depends on the flag.
    component.created_ = true;
    guarded(component, &Component::onCreate);
  }
  // onCreate may have destroyed the component or deactivated its object, and then onEnable must
  // not follow.
  if (component.destroyed() || !component.sceneObject().activeInHierarchy()) return;
  if (component.enabled_ && !component.enableDelivered_) {
    component.enableDelivered_ = true;
    guarded(component, &Component::onEnable);
  }
}

void Engine::putToSleep(Component& component) {
  if (!component.enableDelivered_) return;
  // Cleared before onDisable, so the step runs once for each onEnable even when onDisable leads
  // back here.
  component.enableDelivered_ = false;
  guarded(component, &Component::onDisable);
}

void Engine::activeStateChanged(SceneObject& object, bool nowActive) {
  if (building_) return;
  forEachInSubtree(object, [&](SceneObject& each) {
    // A child with its own flag off stays as it was.
    if (each.activeInHierarchy() != nowActive) return;
    ListPool<Component>::Loan components(componentLists_);
    snapshotComponents(each, *components);
    for (Component* component : *components) {
      if (component->destroyed()) continue;
      if (nowActive) {
        // Asked again for each component, since the onEnable of an earlier one may have switched
        // the object off.
        if (each.activeInHierarchy()) bringToLife(*component);
      } else {
        putToSleep(*component);
        // Deactivating an object ends its components' routines but does not cancel their named
        // calls here. Disabling a single component, in componentEnabledChanged, stops neither.
        scheduler_.stopRoutines(*component);
      }
    }
  });
}

void Engine::componentEnabledChanged(Component& component) {
  // On an inactive object the changed flag is enough: bringToLife reads it when the object is
  // activated.
  if (building_ || !component.sceneObject().activeInHierarchy()) return;
  if (component.enabled_) {
    bringToLife(component);
  } else {
    putToSleep(component);
  }
}

// ---------------------------------------------------------------- messages

void Engine::postMessage(std::string objectName, std::string method, std::string payload) {
  // The lock lets other threads post; the message waits for the deliverQueuedMessages of a coming
  // step.
  std::lock_guard lock(messageMutex_);
  messages_.emplace_back(std::move(objectName), std::move(method), std::move(payload));
}

void Engine::deliverQueuedMessages() {
  {
    std::lock_guard lock(messageMutex_);
    if (messages_.empty()) return;
    // Swapped out under the lock and delivered after its release, so a receiver can post again
    // without deadlock. Such a message is delivered in the next step.
    delivering_.swap(messages_);
  }
  for (const auto& [objectName, method, payload] : delivering_) deliverMessage(objectName, method, payload);
  delivering_.clear();
}

void Engine::deliverMessage(std::string_view objectName, std::string_view method, const std::string& payload) {
  SceneObject* object = find(objectName);
  if (object == nullptr) {
    Log::error("Message '{0}' has no receiver: no active scene object '{1}'", method, objectName);
    return;
  }
  Handle<SceneObject> receiver(object);
  bool delivered = false;
  ListPool<Component>::Loan components(componentLists_);
  snapshotComponents(*object, *components);
  for (Component* component : *components) {
    if (!receiver || component->destroyed()) continue;
    if (const MethodTable::Method* target = component->methods().find(method)) {
      // Set before the call, so a method that throws counts as a receiver and only its failure is
      // logged. The loop goes on, as several components may have a method of this name.
      delivered = true;
      SystemCall call;
      try {
        (*target)(*component, payload);
      } catch (const std::exception& failure) {
        Log::error("{0}.{1} failed: {2}", component->typeName(), method, failure.what());
      }
    }
  }
  if (!delivered) Log::error("Message '{0}' has no receiver on scene object '{1}'", method, objectName);
}

}  // namespace engine
