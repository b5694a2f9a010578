// A listener of every SDK kind that writes down each call with its
// arguments as one line of text: for the receiver's tests and its fuzz target.
#pragma once

#include <string>
#include <vector>

#include "content/kivo_mod.h"
#include "platform/kivo_sdk.h"
#include "platform/kivo_sdk_gamer_info.h"

namespace kivo::testing {

// Registered for every kind; writes down each call with its arguments.
class RecordingListener : public KivoSDK::IJoystickCalibrationListener,
                          public KivoSDK::IMenuAppearingListener,
                          public KivoSDK::IPauseListener,
                          public KivoSDK::IResumeListener,
                          public KivoSDK::IContentInitializedListener,
                          public KivoSDK::IContentDeleteListener,
                          public KivoSDK::IContentDownloadListener,
                          public KivoSDK::IContentInstalledSearchListener,
                          public KivoSDK::IContentPublishedSearchListener,
                          public KivoSDK::IContentPublishListener,
                          public KivoSDK::IContentSaveListener,
                          public KivoSDK::IContentUnpublishListener,
                          public KivoSDK::IRequestGamerInfoListener {
 public:
  // One entry for each call, oldest first: the bare method name, or the name with its arguments in
  // brackets. Nothing here empties it, so a test that wants only later calls clears it itself.
  std::vector<std::string> calls;

  // The same object goes into thirteen registrations, one for each interface, and the SDK is
  // handed its address each time. It must therefore stay where it is until it is destroyed, and a
  // copy of it would not be registered. A new listener kind needs a base class, a line here and
  // its counterpart in the destructor. Registration is a separate step, so an object can also be
  // used without it by calling its methods directly.
  void registerEverywhere() {
    KivoSDK::registerJoystickCalibrationListener(this);
    KivoSDK::registerMenuAppearingListener(this);
    KivoSDK::registerPauseListener(this);
    KivoSDK::registerResumeListener(this);
    KivoSDK::registerContentInitializedListener(this);
    KivoSDK::registerContentDeleteListener(this);
    KivoSDK::registerContentDownloadListener(this);
    KivoSDK::registerContentInstalledSearchListener(this);
    KivoSDK::registerContentPublishedSearchListener(this);
    KivoSDK::registerContentPublishListener(this);
    KivoSDK::registerContentSaveListener(this);
    KivoSDK::registerContentUnpublishListener(this);
    KivoSDK::registerRequestGamerInfoListener(this);
  }

  // Listeners unregister themselves before they go.
  ~RecordingListener() override {
    // These run even if registerEverywhere() was never called, so unregistering must accept a
    // listener that is not registered. The object's bases are still whole at this point, so each
    // conversion of this to an interface gives the same pointer as at registration.
    KivoSDK::unregisterJoystickCalibrationListener(this);
    KivoSDK::unregisterMenuAppearingListener(this);
    KivoSDK::unregisterPauseListener(this);
    KivoSDK::unregisterResumeListener(this);
    KivoSDK::unregisterContentInitializedListener(this);
    KivoSDK::unregisterContentDeleteListener(this);
    KivoSDK::unregisterContentDownloadListener(this);
    KivoSDK::unregisterContentInstalledSearchListener(this);
    KivoSDK::unregisterContentPublishedSearchListener(this);
    KivoSDK::unregisterContentPublishListener(this);
    KivoSDK::unregisterContentSaveListener(this);
    KivoSDK::unregisterContentUnpublishListener(this);
    KivoSDK::unregisterRequestGamerInfoListener(this);
  }

  // Callbacks without arguments leave the bare name, with no brackets: compare with "KivoOnPause",
  // not "KivoOnPause()".
  void KivoOnJoystickCalibration() override { calls.push_back("KivoOnJoystickCalibration"); }
  void KivoMenuAppearing() override { calls.push_back("KivoMenuAppearing"); }
  void KivoOnPause() override { calls.push_back("KivoOnPause"); }
  void KivoOnResume() override { calls.push_back("KivoOnResume"); }
  void ContentInitializedOnInitialized() override { calls.push_back("ContentInitializedOnInitialized"); }
  void ContentInitializedOnDestroyed() override { calls.push_back("ContentInitializedOnDestroyed"); }
  // A mod is noted only as present or absent, which gives "ContentDeleteOnDeleted(item)" or
  // "ContentDeleteOnDeleted(none)".
  void ContentDeleteOnDeleted(KivoSDK::KivoMod* mod) override { note("ContentDeleteOnDeleted", mod); }
  void ContentDeleteOnDeleteFailed(KivoSDK::KivoMod* mod, int code, const std::string& reason) override {
    note("ContentDeleteOnDeleteFailed", mod, code, reason);
  }
  void ContentDownloadOnComplete(KivoSDK::KivoMod* mod) override { note("ContentDownloadOnComplete", mod); }
  // A failed download brings neither code nor reason, so its entry has the same form as a
  // completed one and differs only in the name.
  void ContentDownloadOnFailed(KivoSDK::KivoMod* mod) override { note("ContentDownloadOnFailed", mod); }
  // The progress is written as received, without limits: 150 would give
  // "ContentDownloadOnProgress(item, 150)".
  void ContentDownloadOnProgress(KivoSDK::KivoMod* mod, int progress) override {
    note("ContentDownloadOnProgress", mod, progress);
  }
  // The count is the one passed in, not the length of the list, so a disagreement stays visible:
  // no list with a count of 5 gives "ContentInstalledSearchOnResults(none, 5)".
  void ContentInstalledSearchOnResults(const KivoSDK::KivoModList& mods, int count) override {
    calls.push_back("ContentInstalledSearchOnResults(" + std::string(mods ? "list" : "none") + ", " +
                    std::to_string(count) + ")");
  }
  // The reason goes in without quotes or escapes, so a comma in it looks like another argument.
  // Compare whole entries and do not split them.
  void ContentInstalledSearchOnError(int code, const std::string& reason) override {
    calls.push_back("ContentInstalledSearchOnError(" + std::to_string(code) + ", " + reason + ")");
  }
  void ContentPublishedSearchOnResults(const KivoSDK::KivoModList& mods, int count) override {
    calls.push_back("ContentPublishedSearchOnResults(" + std::string(mods ? "list" : "none") + ", " +
                    std::to_string(count) + ")");
  }
  void ContentPublishedSearchOnError(int code, const std::string& reason) override {
    calls.push_back("ContentPublishedSearchOnError(" + std::to_string(code) + ", " + reason + ")");
  }
  void ContentPublishOnSuccess(KivoSDK::KivoMod* mod) override { note("ContentPublishOnSuccess", mod); }
  void ContentPublishOnError(KivoSDK::KivoMod* mod, int code, const std::string& reason) override {
    note("ContentPublishOnError", mod, code, reason);
  }
  void ContentSaveOnSuccess(KivoSDK::KivoMod* mod) override { note("ContentSaveOnSuccess", mod); }
  void ContentSaveOnError(KivoSDK::KivoMod* mod, int code, const std::string& reason) override {
    note("ContentSaveOnError", mod, code, reason);
  }
  void ContentUnpublishOnSuccess(KivoSDK::KivoMod* mod) override { note("ContentUnpublishOnSuccess", mod); }
  void ContentUnpublishOnError(KivoSDK::KivoMod* mod, int code, const std::string& reason) override {
    note("ContentUnpublishOnError", mod, code, reason);
  }
  // Of the gamer info only the uuid and the username are noted. Both are copied into the entry,
  // which stays valid after info is gone.
  void RequestGamerInfoOnSuccess(const KivoSDK::GamerInfo& info) override {
    calls.push_back("RequestGamerInfoOnSuccess(" + info.uuid + ", " + info.username + ")");
  }
  void RequestGamerInfoOnFailure(int code, const std::string& message) override {
    calls.push_back("RequestGamerInfoOnFailure(" + std::to_string(code) + ", " + message + ")");
  }
  void RequestGamerInfoOnCancel() override { calls.push_back("RequestGamerInfoOnCancel"); }

 private:
  // The overloads are told apart by what follows the mod. The pointer is only tested, never
  // followed or kept, so an entry does not depend on the mod's lifetime. The method name is turned
  // into a std::string first because two C strings cannot be joined with +.
  void note(const char* method, KivoSDK::KivoMod* mod) {
    calls.push_back(std::string(method) + "(" + (mod ? "item" : "none") + ")");
  }
  // Serves the progress report, the one callback with a mod and a number but no text.
  void note(const char* method, KivoSDK::KivoMod* mod, int number) {
    calls.push_back(std::string(method) + "(" + (mod ? "item" : "none") + ", " + std::to_string(number) + ")");
  }
  // Serves the failures of delete, publish, save and unpublish. A code of 7 with the reason "full"
  // and no mod gives "ContentSaveOnError(none, 7, full)".
  void note(const char* method, KivoSDK::KivoMod* mod, int code, const std::string& reason) {
    calls.push_back(std::string(method) + "(" + (mod ? "item" : "none") + ", " + std::to_string(code) + ", " +
                    reason + ")");
  }
};

}  // namespace kivo::testing
