// HighScoreBoard: the best score on the title screen, read from the console's
// game data as soon as the plugin can answer, and published for state dumps.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"

class HighScoreBoard : public engine::Component {
 public:
  // Setting: the label, inactive until there is a record to show.
  engine::Handle<engine::TextLabel> m_label;

  // Run-time state.
  bool m_loaded = false;
  int m_bestScore = 0;
  std::string m_bestDate;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  // Asks each frame until the plugin is initialized, then once.
  void onUpdate() override;
};
