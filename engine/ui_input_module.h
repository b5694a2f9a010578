// The base of every input module of the UI event system. The event system
// updates every module each frame, asks the support and activation tests to
// choose the active one, switches with deactivation and activation, and has
// the active module process the frame.
#pragma once

#include "engine/component.h"
#include "engine/ui_event_data.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Component {
 public:
  virtual void process() = 0;
  virtual bool isModuleSupported() const { return true; }
  // A module may only take over while it is enabled on an active object.
  virtual bool shouldActivateModule() const { return isActiveAndEnabled(); }
  virtual void activateModule() {}
  virtual void deactivateModule() {}
  virtual void updateModule() {}

  // The event system on this object; null without one.
  EventSystem* eventSystem() const;

 protected:
  // One set of base data, reset for each use.
  BaseEventData& baseEventData();

 private:
  std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
