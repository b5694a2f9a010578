// The input module base: its event system and its reused base data.
#include "engine/ui_input_module.h"

#include "engine/scene_object.h"
#include "engine/ui_event_system.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const { return sceneObject().getComponent<EventSystem>(); }

BaseEventData& BaseInputModule::baseEventData() {
  if (!baseEventData_ || baseEventData_->eventSystem() != eventSystem()) {
    baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
  }
  baseEventData_->reset();
  return *baseEventData_;
}

}  // namespace engine
