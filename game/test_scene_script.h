// TestSceneScript: sets the target frame rate of a test scene when it starts.
#pragma once

#include "engine/component.h"

class TestSceneScript : public engine::Component {
 protected:
  void onStart() override;
};
