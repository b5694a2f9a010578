// A quit action for a UI button of an example scene.
#pragma once

#include "engine/component.h"

namespace tv::kivo::examples {

class KivoExampleButtonEvents : public engine::Component {
 public:
  // Bound to a button's click in the scene.
  void ApplicationQuit();

  const engine::MethodTable& methods() const override;
};

}  // namespace tv::kivo::examples
