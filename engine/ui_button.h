// A selectable button of the screen UI: a click with the left pointer button
// or a submit while it is selected runs its listeners. It is drawn as a
// background in the colour of its selection state with its text centred.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui_selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  std::string text;
  int fontSize = 24;
  glm::vec4 textColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Run in order on each press.
  std::vector<std::function<void()>> onClick;

  void onPointerClick(PointerEventData& data) override;
  void onSubmit(BaseEventData& data) override;
  void publishState(StateWriter& writer) const override;

 private:
  void press();
};

}  // namespace engine
