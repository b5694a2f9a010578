// Reading the gamer from the plugin's JSON answer.
#include "platform/kivo_sdk_gamer_info.h"

#include "platform/json_object.h"

namespace KivoSDK {

GamerInfo GamerInfo::Parse(const org::json::JSONObject& jsonObject) {
  GamerInfo gamer;
  if (jsonObject.has("uuid")) gamer.uuid = jsonObject.getString("uuid").value_or("");
  if (jsonObject.has("username")) gamer.username = jsonObject.getString("username").value_or("");
  return gamer;
}

}  // namespace KivoSDK
