// The event system's frame (update every module, choose the active one, let
// it process), its selection and its raycast over the screen UI.
#include "engine/ui_event_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/ui_events.h"
#include "engine/ui_input_module.h"

namespace engine {

namespace {
// Enabled systems in the order they were enabled.
std::vector<Handle<EventSystem>>& enabledSystems() {
  // Built on the first call, so the list exists whenever the first system is enabled.
  static std::vector<Handle<EventSystem>> systems;
  return systems;
}

bool usable(const BaseInputModule& module) { return module.isActiveAndEnabled() && module.isModuleSupported(); }
}  // namespace

// Drops handles whose system is gone before taking the front, so a dead first entry cannot hide a
// live system behind it.
EventSystem* EventSystem::current() {
  auto& systems = enabledSystems();
  std::erase_if(systems, [](const Handle<EventSystem>& system) { return !system; });
  return systems.empty() ? nullptr : systems.front().get();
}

// Appending keeps the earliest enabled system current. With A and B enabled in that order,
// disabling A makes B current, and enabling A again puts it behind B.
void EventSystem::onEnable() { enabledSystems().emplace_back(this); }

void EventSystem::onDisable() {
  std::erase_if(enabledSystems(), [this](const Handle<EventSystem>& system) { return !system || system == this; });
  if (BaseInputModule* module = currentModule_.get()) module->deactivateModule();
  currentModule_.reset();
}

void EventSystem::onUpdate() {
  const std::vector<BaseInputModule*> modules = sceneObject().getComponents<BaseInputModule>();
  for (BaseInputModule* module : modules) {
    if (module->isActiveAndEnabled()) module->updateModule();
  }
  // A module that became unusable gives up its place.
  if (BaseInputModule* module = currentModule_.get(); module != nullptr && !usable(*module)) changeModule(nullptr);

  // The first usable module that wants to be active wins, even over a current module that wants it
  // too, so the order of the components is their priority.
  auto wanting = std::find_if(modules.begin(), modules.end(), [](const BaseInputModule* module) {
    return usable(*module) && module->shouldActivateModule();
  });
  if (wanting != modules.end()) {
    changeModule(*wanting);
  } else if (!currentModule_) {
    // Reached only with no current module: the first usable one is taken although it does not ask.
    // A current module that merely stopped asking keeps its place.
    auto supported = std::find_if(modules.begin(), modules.end(), [](const BaseInputModule* m) { return usable(*m); });
    if (supported != modules.end()) changeModule(*supported);
  }
  // Read again from the handle, since the steps above may have changed the current module or left
  // none.
  if (BaseInputModule* module = currentModule_.get()) module->process();
}

void EventSystem::changeModule(BaseInputModule* module) {
  // Returning here keeps a module that wins every frame from being deactivated and activated each
  // time.
  if (currentModule_ == module) return;
  if (BaseInputModule* previous = currentModule_.get()) previous->deactivateModule();
  currentModule_ = module;
  if (module != nullptr) module->activateModule();
}

void EventSystem::setSelectedObject(SceneObject* selected, BaseEventData* data) {
  if (selecting_) {
    Log::error("Selection not changed to {0}: a selection is being made",
               selected != nullptr ? selected->name() : std::string("nothing"));
    return;
  }
  if (currentSelected_ == selected) return;
  // Set while both handlers run, so a nested call ends at the check above instead of changing the
  // selection halfway through.
  selecting_ = true;
  BaseEventData fallback(this);
  BaseEventData& eventData = data != nullptr ? *data : fallback;
  // The old object is still the current selection while its deselect handlers run; the select
  // handlers below already see the new one.
  ui_events::execute(currentSelected_.get(), eventData, &DeselectHandler::onDeselect);
  // An empty selection is not recorded: going from A to nothing to B leaves A as the last
  // selection.
  if (currentSelected_) lastSelected_ = currentSelected_;
  currentSelected_ = selected;
  ui_events::execute(selected, eventData, &SelectHandler::onSelect);
  selecting_ = false;
}

void EventSystem::setSelectedObject(SceneObject* selected) { setSelectedObject(selected, nullptr); }

void EventSystem::raycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const {
  results.clear();
  const Screen& screen = sceneObject().engine().screen();
  const glm::vec2 screenSize(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  int depth = 0;
  for (UiElement* element : sceneObject().engine().findAll<UiElement>()) {
    // Counted before the tests, so depth is the place among all elements found, not among the
    // hits. If the first and third of three are hit, they get 1 and 3, and the third comes first
    // after sorting.
    ++depth;
    if (!element->enabled() || !element->raycastTarget) continue;
    if (!element->bounds(screenSize).contains(screenPosition)) continue;
    results.push_back({Handle<SceneObject>(&element->sceneObject()), screenPosition, depth});
  }
  std::stable_sort(results.begin(), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

void EventSystem::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("sendNavigationEvents", sendNavigationEvents);
  writer.field("firstSelectedObject", firstSelectedObject ? firstSelectedObject->name() : std::string());
  // Read-only, as the selection changes through setSelectedObject, which also tells the handlers.
  writer.field("currentSelectedObject", currentSelected_ ? currentSelected_->name() : std::string(),
               FieldAccess::ReadOnly);
  writer.field("lastSelectedObject", lastSelected_ ? lastSelected_->name() : std::string(), FieldAccess::ReadOnly);
}

}  // namespace engine
