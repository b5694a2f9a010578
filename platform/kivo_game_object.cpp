// The receiver's start-up routine, its frame and physics work, and the
// message table of the console's plugin.
#include "platform/kivo_game_object.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "content/kivo_mod.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/method_table.h"
#include "platform/input/kivo_input.h"
#include "platform/json_array.h"
#include "platform/json_object.h"
#include "platform/kivo_engine_plugin.h"
#include "platform/kivo_sdk.h"

using KivoSDK::EmptyEntries;
using org::json::JSONArray;
using org::json::JSONObject;

namespace {

// The members of an error payload: "code" (0) and "reason" (empty) when absent.
struct ErrorMembers {
  int code = 0;
  std::string reason;
};

// Reads both members leniently, so an error message with a missing member still reaches the
// listeners. For example, {"code":7} gives code 7 with an empty reason, and {} gives 0 with an
// empty reason.
ErrorMembers readError(const JSONObject& payload) {
  ErrorMembers members;
  if (payload.has("code")) members.code = payload.getInt("code");
  // value_or() covers a member that is present but yields no string.
  if (payload.has("reason")) members.reason = payload.getString("reason").value_or("");
  return members;
}

// Absent and zero look the same to the caller: {"count":3} gives 3, while {"count":0} and {} both
// give 0.
int readInt(const JSONObject& payload, const char* name) { return payload.has(name) ? payload.getInt(name) : 0; }

}  // namespace

KivoGameObject* KivoGameObject::Singleton() {
  // The look-up by name runs only while the handle is empty; after a hit the component is recorded
  // for later calls. The result is still null when no such scene object or component exists.
  if (!m_instance) {
    if (engine::SceneObject* object = engine::Engine::current().find(OBJECT_NAME)) {
      m_instance = object->getComponent<KivoGameObject>();
    }
  }
  return m_instance.get();
}

void KivoGameObject::onCreate() {
  // Recorded without a check for an earlier one, so the receiver created last is the one
  // Singleton() answers with.
  m_instance = this;
  engine::Log::info("KivoPluginVersion: VERSION={0}", KivoSDK::PLUGIN_VERSION);
}

void KivoGameObject::onStart() {
  engine::Engine::current().screen().setTargetFrameRate(60);
  // The pending start routine and the plugin's message handlers live on this object, so it has to
  // outlast the scene it was created in.
  sceneObject().keepAcrossLoads();
  // false makes the first attempt on the next frame instead of after the one-second retry delay.
  startRoutine(InvokeInitKivoPlugin(false));
}

// Ends once the settings have been handed over, not once the plugin is up. That outcome comes
// later as OnSuccessInitializePlugin or OnFailureInitializePlugin. The argument sets only the
// delay before the first attempt.
engine::Routine KivoGameObject::InvokeInitKivoPlugin(bool wait) {
  // A start that could not be sent is tried again by this same routine, so
  // that it stays the one pending start.
  for (;;) {
    if (wait) {
      co_await engine::waitSeconds(1.0);
    } else {
      co_await engine::nextFrame();
    }
    if (sendStartupSettings()) co_return;
    // Only logs, and does not go through startFailed(), because this loop is itself the retry.
    logStartFailure("Failed to invoke initKivoPlugin.");
    // From here on each pass waits a second. Started with false, the attempts fall on the next
    // frame, then about one and two seconds after it, until one is sent.
    wait = true;
  }
}

// Turns the key and value pairs into a JSON array of objects in the vector's order. One pair with
// Key "a" and Value "b" becomes [{"key":"a","value":"b"}]. An empty vector sends an empty array.
bool KivoGameObject::sendStartupSettings() const {
  try {
    // The wrappers dispose of their Java values when they go out of scope,
    // also when an error ends the building.
    JSONArray settings;
    for (size_t index = 0; index < KivoPluginInitValues.size(); ++index) {
      JSONObject entry;
      entry.put("key", KivoPluginInitValues[index].Key);
      entry.put("value", KivoPluginInitValues[index].Value);
      // One entry that cannot be stored gives up the whole attempt, so the plugin is not started
      // with part of its settings.
      if (settings.put(static_cast<int>(index), &entry) == nullptr) return false;
    }
    const std::optional<std::string> text = settings.toString();
    // No text means the array could not be written out; the routine then tries again with a newly
    // built one.
    if (!text) return false;
    // The facade's set-up runs inside this call if nothing has used it before. It is within the
    // try block, so a standard exception thrown there also counts as a failed attempt, and the
    // next attempt runs the set-up again.
    KivoSDK::initKivoPlugin(*text);
    return true;
  } catch (const std::exception&) {
    // The error must not leave this method: it would end the start routine and with it the
    // retries.
    return false;
  }
}

void KivoGameObject::logStartFailure(const std::string& reason) {
  engine::Log::info("initKivoPlugin failed: {0}", reason);
}

// Handles a failure the plugin reports, as opposed to one found while sending. The failure is
// logged even when no new retry is started.
void KivoGameObject::startFailed(const std::string& reason) {
  logStartFailure(reason);
  // One retry at a time: the console may report a failure many times over
  // (or other senders may), and each would otherwise start a chain of its own
  // that retries every second beside the others.
  if (sceneObject().engine().scheduler().routineCount(*this) > 0) return;
  // true puts the one-second delay before the first attempt, so a plugin that fails at once is not
  // asked again on every frame.
  startRoutine(InvokeInitKivoPlugin(true));
}

void KivoGameObject::onUpdate() {
  // Once useDefaultInput() has raised this flag, neither this method nor onPhysicsStep() touches
  // the platform input again.
  if (KivoSDK::s_useDefaultInput) return;
  KivoSDK::KivoInput::UpdateInputFrame();
  KivoSDK::KivoInput::ClearButtonStates();
}

void KivoGameObject::onPhysicsStep() {
  // Calling this on every physics step is cheap, since UpdateJoysticks() returns early until its
  // own three-second interval has passed.
  if (!KivoSDK::s_useDefaultInput) KivoSDK::UpdateJoysticks();
}

// ---------------------------------------------------------------- platform events

void KivoGameObject::onMenuAppearing(const std::string&) {
  // The menu, pause and resume messages walk their registries with Stop, the content and gamer
  // messages with Skip. Keep that difference when adding a handler, as it selects how empty
  // entries are treated.
  KivoSDK::getMenuAppearingListeners().walk(EmptyEntries::Stop, [](auto& listener) { listener.KivoMenuAppearing(); });
}

void KivoGameObject::onPause(const std::string&) {
  KivoSDK::getPauseListeners().walk(EmptyEntries::Stop, [](auto& listener) { listener.KivoOnPause(); });
}

void KivoGameObject::onResume(const std::string&) {
  KivoSDK::getResumeListeners().walk(EmptyEntries::Stop, [](auto& listener) { listener.KivoOnResume(); });
}

void KivoGameObject::OnSuccessInitializePlugin(const std::string&) {
  // The plugin is up: a retry that a stray failure left pending would start it again.
  stopAllRoutines();
  engine::Log::info("KIVO Plugin Initialized.");
}

// The message is plain text here, not JSON, and goes into the log as it is.
void KivoGameObject::OnFailureInitializePlugin(const std::string& errorMessage) { startFailed(errorMessage); }

// ---------------------------------------------------------------- content

void KivoGameObject::ContentInitListenerOnInitialized(const std::string&) {
  // One listener kind serves both content messages, this one and the destroyed one below, so a
  // listener registers once for the pair.
  KivoSDK::getContentInitializedListeners().walk(EmptyEntries::Skip,
                                             [](auto& listener) { listener.ContentInitializedOnInitialized(); });
}

void KivoGameObject::ContentInitListenerOnDestroyed(const std::string&) {
  KivoSDK::getContentInitializedListeners().walk(EmptyEntries::Skip,
                                             [](auto& listener) { listener.ContentInitializedOnDestroyed(); });
}

void KivoGameObject::ContentSaveListenerOnSuccess(const std::string&) {
  // The message names no item, so listeners get null and must not dereference it. The same holds
  // for the publish, unpublish, delete and download handlers below.
  KivoSDK::getContentSaveListeners().walk(EmptyEntries::Skip, [](auto& listener) { listener.ContentSaveOnSuccess(nullptr); });
}

void KivoGameObject::ContentSaveListenerOnError(const std::string& jsonData) {
  // The payload is read once, before the walk, so all listeners get the same code and reason. The
  // lambda refers to this local, which lives until the walk has returned.
  const ErrorMembers error = readError(JSONObject(jsonData));
  KivoSDK::getContentSaveListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentSaveOnError(nullptr, error.code, error.reason); });
}

void KivoGameObject::ContentPublishListenerOnSuccess(const std::string&) {
  KivoSDK::getContentPublishListeners().walk(EmptyEntries::Skip,
                                         [](auto& listener) { listener.ContentPublishOnSuccess(nullptr); });
}

void KivoGameObject::ContentPublishListenerOnError(const std::string& jsonData) {
  // An error without members still reaches the listeners, as code 0 with an empty reason.
  const ErrorMembers error = readError(JSONObject(jsonData));
  KivoSDK::getContentPublishListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentPublishOnError(nullptr, error.code, error.reason); });
}

void KivoGameObject::ContentUnpublishListenerOnSuccess(const std::string&) {
  KivoSDK::getContentUnpublishListeners().walk(EmptyEntries::Skip,
                                           [](auto& listener) { listener.ContentUnpublishOnSuccess(nullptr); });
}

void KivoGameObject::ContentUnpublishListenerOnError(const std::string& jsonData) {
  const ErrorMembers error = readError(JSONObject(jsonData));
  KivoSDK::getContentUnpublishListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentUnpublishOnError(nullptr, error.code, error.reason); });
}

void KivoGameObject::ContentDeleteListenerOnDeleted(const std::string&) {
  KivoSDK::getContentDeleteListeners().walk(EmptyEntries::Skip,
                                        [](auto& listener) { listener.ContentDeleteOnDeleted(nullptr); });
}

void KivoGameObject::ContentDeleteListenerOnDeleteFailed(const std::string& jsonData) {
  // Same payload shape as the save, publish and unpublish errors, so the same reader serves.
  const ErrorMembers error = readError(JSONObject(jsonData));
  KivoSDK::getContentDeleteListeners().walk(EmptyEntries::Skip, [&](auto& listener) {
    listener.ContentDeleteOnDeleteFailed(nullptr, error.code, error.reason);
  });
}

void KivoGameObject::ContentDownloadListenerOnComplete(const std::string&) {
  KivoSDK::getContentDownloadListeners().walk(EmptyEntries::Skip,
                                          [](auto& listener) { listener.ContentDownloadOnComplete(nullptr); });
}

void KivoGameObject::ContentDownloadListenerOnProgress(const std::string& jsonData) {
  // The number goes on as the plugin sent it, without scaling or limiting; 0 also stands for a
  // message without the member.
  const int progress = readInt(JSONObject(jsonData), "progress");
  KivoSDK::getContentDownloadListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentDownloadOnProgress(nullptr, progress); });
}

// Unlike the other failure handlers this one ignores its payload, so download listeners learn
// neither a code nor a reason.
void KivoGameObject::ContentDownloadListenerOnFailed(const std::string&) {
  KivoSDK::getContentDownloadListeners().walk(EmptyEntries::Skip,
                                          [](auto& listener) { listener.ContentDownloadOnFailed(nullptr); });
}

namespace {

// The items fetched once for every listener, which own them; none when the
// plugin could not answer.
KivoSDK::KivoModList shared(std::optional<std::vector<std::unique_ptr<KivoSDK::KivoMod>>> items) {
  // Null is kept apart from an empty list, so listeners can tell a failed fetch from a search that
  // found nothing.
  if (!items) return nullptr;
  auto list = std::make_shared<std::vector<std::shared_ptr<KivoSDK::KivoMod>>>();
  list->reserve(items->size());
  // Each item moves from its unique_ptr into a shared_ptr without being copied. A listener that
  // keeps the list, or one item of it, keeps it alive after the message has been handled.
  for (auto& item : *items) list->push_back(std::move(item));
  return list;
}

}  // namespace

void KivoGameObject::ContentInstalledSearchListenerOnResults(const std::string& jsonData) {
  // The count comes from the message while the items come from a separate call, so the two need
  // not agree. With {"count":5} and a failed fetch, listeners get a null list and the count 5.
  const int count = readInt(JSONObject(jsonData), "count");
  // Fetched once before the walk, so the Java call is not repeated for each listener. It is made
  // even when no listener is registered.
  const KivoSDK::KivoModList results = shared(tv::kivo::sdk::KivoEnginePlugin::getKivoContentInstalledResults());
  KivoSDK::getContentInstalledSearchListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentInstalledSearchOnResults(results, count); });
}

void KivoGameObject::ContentInstalledSearchListenerOnError(const std::string& jsonData) {
  const ErrorMembers error = readError(JSONObject(jsonData));
  KivoSDK::getContentInstalledSearchListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentInstalledSearchOnError(error.code, error.reason); });
}

void KivoGameObject::ContentPublishedSearchListenerOnResults(const std::string& jsonData) {
  const int count = readInt(JSONObject(jsonData), "count");
  // The published items come from their own facade call; otherwise the steps match the installed
  // search above.
  const KivoSDK::KivoModList results = shared(tv::kivo::sdk::KivoEnginePlugin::getKivoContentPublishedResults());
  KivoSDK::getContentPublishedSearchListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentPublishedSearchOnResults(results, count); });
}

void KivoGameObject::ContentPublishedSearchListenerOnError(const std::string& jsonData) {
  const ErrorMembers error = readError(JSONObject(jsonData));
  KivoSDK::getContentPublishedSearchListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.ContentPublishedSearchOnError(error.code, error.reason); });
}

// ---------------------------------------------------------------- gamer information

// The pending flag is cleared before any listener runs, so a listener may ask again.
void KivoGameObject::RequestGamerInfoSuccessListener(const std::string& jsonData) {
  // It is lowered before the JSON is read as well, so an error in the parsing cannot leave the
  // request marked as pending.
  tv::kivo::sdk::KivoEnginePlugin::m_pendingRequestGamerInfo = false;
  const KivoSDK::GamerInfo gamerInfo = KivoSDK::GamerInfo::Parse(JSONObject(jsonData));
  KivoSDK::getRequestGamerInfoListeners().walk(EmptyEntries::Skip,
                                           [&](auto& listener) { listener.RequestGamerInfoOnSuccess(gamerInfo); });
}

void KivoGameObject::RequestGamerInfoFailureListener(const std::string& errorMessage) {
  tv::kivo::sdk::KivoEnginePlugin::m_pendingRequestGamerInfo = false;
  // This message is plain text and carries no code, so the error code handed on is a fixed 0.
  KivoSDK::getRequestGamerInfoListeners().walk(
      EmptyEntries::Skip, [&](auto& listener) { listener.RequestGamerInfoOnFailure(0, errorMessage); });
}

void KivoGameObject::RequestGamerInfoCancelListener(const std::string&) {
  // Cancelling ends a request just as success and failure do, so all three handlers have to lower
  // the flag.
  tv::kivo::sdk::KivoEnginePlugin::m_pendingRequestGamerInfo = false;
  KivoSDK::getRequestGamerInfoListeners().walk(EmptyEntries::Skip, [](auto& listener) { listener.RequestGamerInfoOnCancel(); });
}

void KivoGameObject::DebugLog(const std::string& text) { engine::Log::info(text); }

void KivoGameObject::DebugLogError(const std::string& text) { engine::Log::error(text); }

// Maps the message names to the handlers. The names are plain strings, so renaming a method does
// not change the name the plugin must send, and a new handler can be reached by name only after it
// is added here.
const engine::MethodTable& KivoGameObject::methods() const {
  using K = KivoGameObject;
  // Built at the first call and shared by all instances. It holds member pointers and no object,
  // so the returned reference stays valid for the run.
  static const engine::MethodTable table =
      engine::MethodTable::of<K>()
          .add("onMenuAppearing", &K::onMenuAppearing)
          .add("onPause", &K::onPause)
          .add("onResume", &K::onResume)
          .add("OnSuccessInitializePlugin", &K::OnSuccessInitializePlugin)
          .add("OnFailureInitializePlugin", &K::OnFailureInitializePlugin)
          .add("ContentInitListenerOnInitialized", &K::ContentInitListenerOnInitialized)
          .add("ContentInitListenerOnDestroyed", &K::ContentInitListenerOnDestroyed)
          .add("ContentSaveListenerOnSuccess", &K::ContentSaveListenerOnSuccess)
          .add("ContentSaveListenerOnError", &K::ContentSaveListenerOnError)
          .add("ContentPublishListenerOnSuccess", &K::ContentPublishListenerOnSuccess)
          .add("ContentPublishListenerOnError", &K::ContentPublishListenerOnError)
          .add("ContentUnpublishListenerOnSuccess", &K::ContentUnpublishListenerOnSuccess)
          .add("ContentUnpublishListenerOnError", &K::ContentUnpublishListenerOnError)
          .add("ContentDeleteListenerOnDeleted", &K::ContentDeleteListenerOnDeleted)
          .add("ContentDeleteListenerOnDeleteFailed", &K::ContentDeleteListenerOnDeleteFailed)
          .add("ContentDownloadListenerOnComplete", &K::ContentDownloadListenerOnComplete)
          .add("ContentDownloadListenerOnProgress", &K::ContentDownloadListenerOnProgress)
          .add("ContentDownloadListenerOnFailed", &K::ContentDownloadListenerOnFailed)
          .add("ContentInstalledSearchListenerOnResults", &K::ContentInstalledSearchListenerOnResults)
          .add("ContentInstalledSearchListenerOnError", &K::ContentInstalledSearchListenerOnError)
          .add("ContentPublishedSearchListenerOnResults", &K::ContentPublishedSearchListenerOnResults)
          .add("ContentPublishedSearchListenerOnError", &K::ContentPublishedSearchListenerOnError)
          .add("RequestGamerInfoSuccessListener", &K::RequestGamerInfoSuccessListener)
          .add("RequestGamerInfoFailureListener", &K::RequestGamerInfoFailureListener)
          .add("RequestGamerInfoCancelListener", &K::RequestGamerInfoCancelListener)
          .add("DebugLog", &K::DebugLog)
          .add("DebugLogError", &K::DebugLogError);
  return table;
}
