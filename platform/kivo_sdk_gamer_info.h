// The signed-in gamer as the console reports it.
#pragma once

#include <string>

namespace org::json {
class JSONObject;
}

namespace KivoSDK {

class GamerInfo {
 public:
  std::string uuid;
  std::string username;

  // A member that is absent leaves its field empty.
  static GamerInfo Parse(const org::json::JSONObject& jsonObject);
};

}  // namespace KivoSDK
