// The init scene's component: loads the next scene by name as soon as it starts.
#pragma once

#include <string>

#include "engine/component.h"

class KivoSceneInit : public engine::Component {
 public:
  std::string NextScene = "SceneSplash";
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
};
