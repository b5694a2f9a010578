// NewRecord: at the mission's end, compares the score with the best one kept
// in the console's game data; a better score is stored with the day's date
// and announced with a label and a jingle after the mission-end one. It waits
// in the outro until the plugin can answer, and stores the score again if
// missiles still in flight raise it.
#pragma once

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"

class NewRecord : public engine::Component {
 public:
  // Settings: the announcement (inactive until a record) and its jingle.
  engine::Handle<engine::TextLabel> m_label;
  engine::Handle<engine::AudioSource> m_sound;
  double m_soundDelay = 1.5;  // seconds, to let the mission-end jingle finish

  // Run-time state.
  bool m_checked = false;  // the stored best has been read
  bool m_isNewRecord = false;
  int m_previousBest = 0;
  int m_recordedScore = 0;  // the score last stored

  void PlayRecordSound();

  const engine::MethodTable& methods() const override;
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onLateUpdate() override;
};
