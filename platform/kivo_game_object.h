// KivoGameObject: the callback receiver on the scene object "KivoGameObject",
// kept across scene loads. It starts the console's plugin with its settings
// (one retry pending at a time, a second after a failure, until the plugin
// answers success, which drops a pending retry), drives the platform input each frame and the controller
// poll each physics step, and turns the plugin's messages into calls of the
// listeners registered with KivoSDK.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class KivoGameObject : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "KivoGameObject";
  static constexpr const char* DEVELOPER_ID_KEY = "tv.kivo.developer_id";
  // This application's developer identifier.
  static constexpr const char* DEVELOPER_ID = "3f8c2a71-5d4e-4b09-9e6a-c1d27b5f80e4";

  struct KeyValuePair {
    std::string Key;
    std::string Value;
  };
  // Sent to the plugin at start-up, in order.
  std::vector<KeyValuePair> KivoPluginInitValues{{DEVELOPER_ID_KEY, DEVELOPER_ID}};

  // The receiver: the recorded one, else the component of the scene object of its name.
  static KivoGameObject* Singleton();

  engine::Routine InvokeInitKivoPlugin(bool wait);

  // --- the plugin's messages ---
  void onMenuAppearing(const std::string& ignored);
  void onPause(const std::string& ignored);
  void onResume(const std::string& ignored);
  void OnSuccessInitializePlugin(const std::string& ignored);
  void OnFailureInitializePlugin(const std::string& errorMessage);
  void ContentInitListenerOnInitialized(const std::string& ignored);
  void ContentInitListenerOnDestroyed(const std::string& ignored);
  void ContentSaveListenerOnSuccess(const std::string& ignored);
  void ContentSaveListenerOnError(const std::string& jsonData);
  void ContentPublishListenerOnSuccess(const std::string& ignored);
  void ContentPublishListenerOnError(const std::string& jsonData);
  void ContentUnpublishListenerOnSuccess(const std::string& ignored);
  void ContentUnpublishListenerOnError(const std::string& jsonData);
  void ContentDeleteListenerOnDeleted(const std::string& ignored);
  void ContentDeleteListenerOnDeleteFailed(const std::string& jsonData);
  void ContentDownloadListenerOnComplete(const std::string& ignored);
  void ContentDownloadListenerOnProgress(const std::string& jsonData);
  void ContentDownloadListenerOnFailed(const std::string& ignored);
  void ContentInstalledSearchListenerOnResults(const std::string& jsonData);
  void ContentInstalledSearchListenerOnError(const std::string& jsonData);
  void ContentPublishedSearchListenerOnResults(const std::string& jsonData);
  void ContentPublishedSearchListenerOnError(const std::string& jsonData);
  void RequestGamerInfoSuccessListener(const std::string& jsonData);
  void RequestGamerInfoFailureListener(const std::string& errorMessage);
  void RequestGamerInfoCancelListener(const std::string& ignored);
  void DebugLog(const std::string& text);
  void DebugLogError(const std::string& text);

  const engine::MethodTable& methods() const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  static inline engine::Handle<KivoGameObject> m_instance;
  // Builds the start-up JSON and hands it to the plugin; false when that failed.
  bool sendStartupSettings() const;
  static void logStartFailure(const std::string& reason);
  // Logs the failure and starts a retry a second later unless a start is pending.
  void startFailed(const std::string& reason);
};
