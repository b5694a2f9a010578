// The constant names of the controller's axis and button codes, for display.
#pragma once

#include <string>

namespace tv::kivo::console::api {

class DebugInput {
 public:
  // The empty string for a code that is none of the controller's.
  static std::string DebugGetAxisName(int axis);
  static std::string DebugGetButtonName(int button);
};

}  // namespace tv::kivo::console::api
