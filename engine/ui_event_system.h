// The UI event system: the selection (current, last and first selected
// object), raycasts of a screen position over the screen UI, and the input
// modules on its object, of which it keeps one active and lets it process
// each frame.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui_event_data.h"
#include "engine/ui_input_module.h"

namespace engine {

class EventSystem : public Component {
 public:
  // The first enabled event system; null when there is none.
  static EventSystem* current();

  // Settings.
  Handle<SceneObject> firstSelectedObject;
  bool sendNavigationEvents = true;
  int pixelDragThreshold = 10;

  SceneObject* currentSelectedObject() const { return currentSelected_.get(); }
  // The selection before the current one (kept when the selection is cleared).
  SceneObject* lastSelectedObject() const { return lastSelected_.get(); }
  // Deselects the current object and selects the new one, both with `data`.
  // A change asked for from inside a select or deselect handler is refused.
  void setSelectedObject(SceneObject* selected, BaseEventData* data);
  void setSelectedObject(SceneObject* selected);
  bool alreadySelecting() const { return selecting_; }

  // Screen UI elements under the position, the topmost first.
  void raycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const;

  BaseInputModule* currentInputModule() const { return currentModule_.get(); }

  void publishState(StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void changeModule(BaseInputModule* module);

  Handle<SceneObject> currentSelected_, lastSelected_;
  Handle<BaseInputModule> currentModule_;
  bool selecting_ = false;
};

}  // namespace engine
