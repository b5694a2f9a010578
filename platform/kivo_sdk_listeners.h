// The listener interfaces of the SDK facade, one per kind of platform event,
// and the thirteen registries with their register, unregister and get
// operations. Listeners register themselves and unregister before they die.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kivo_sdk_gamer_info.h"
#include "platform/listener_registry.h"

namespace tv::kivo::console::api::content {
// A declaration is enough here because the interfaces only pass pointers. A listener that uses an
// item must include content/kivo_mod.h.
class KivoMod;
}

namespace KivoSDK {

using tv::kivo::console::api::content::KivoMod;
// The items of a search: one list for every listener, which own the items;
// null when the plugin could not answer.
using KivoModList = std::shared_ptr<std::vector<std::shared_ptr<KivoMod>>>;

class IJoystickCalibrationListener {
 public:
  virtual ~IJoystickCalibrationListener() = default;
  // Carries no names; Joysticks already holds the new ones when this is called. It is also called
  // after the first poll of the run.
  virtual void KivoOnJoystickCalibration() = 0;
};

class IMenuAppearingListener {
 public:
  virtual ~IMenuAppearingListener() = default;
  // Called when the plugin's onMenuAppearing message arrives; the message text is not passed on.
  virtual void KivoMenuAppearing() = 0;
};

class IPauseListener {
 public:
  virtual ~IPauseListener() = default;
  virtual void KivoOnPause() = 0;
};

class IResumeListener {
 public:
  virtual ~IResumeListener() = default;
  virtual void KivoOnResume() = 0;
};

class IContentInitializedListener {
 public:
  virtual ~IContentInitializedListener() = default;
  virtual void ContentInitializedOnInitialized() = 0;
  virtual void ContentInitializedOnDestroyed() = 0;
};

class IContentDeleteListener {
 public:
  virtual ~IContentDeleteListener() = default;
  // The receiver passes null for kivoMod, so an implementation cannot learn from it which item was
  // deleted.
  virtual void ContentDeleteOnDeleted(KivoMod* kivoMod) = 0;
  // code is 0 and reason is empty when the plugin left them out, so 0 does not mean success here.
  virtual void ContentDeleteOnDeleteFailed(KivoMod* kivoMod, int code, const std::string& reason) = 0;
};

class IContentDownloadListener {
 public:
  virtual ~IContentDownloadListener() = default;
  virtual void ContentDownloadOnComplete(KivoMod* kivoMod) = 0;
  // Comes without a code or a reason, unlike the failures of the other content kinds.
  virtual void ContentDownloadOnFailed(KivoMod* kivoMod) = 0;
  virtual void ContentDownloadOnProgress(KivoMod* kivoMod, int progress) = 0;
};

class IContentInstalledSearchListener {
 public:
  virtual ~IContentInstalledSearchListener() = default;
  // kivoMods may be null whatever count says, so check it first. All listeners get the same list,
  // so a change made to it is seen by those called later. Copy the shared pointer to keep the
  // items after the call.
  virtual void ContentInstalledSearchOnResults(const KivoModList& kivoMods, int count) = 0;
  virtual void ContentInstalledSearchOnError(int code, const std::string& reason) = 0;
};

class IContentPublishedSearchListener {
 public:
  virtual ~IContentPublishedSearchListener() = default;
  // The same rules hold as for the installed results: a possibly null list, shared between the
  // listeners, and a count taken from the message.
  virtual void ContentPublishedSearchOnResults(const KivoModList& kivoMods, int count) = 0;
  virtual void ContentPublishedSearchOnError(int code, const std::string& reason) = 0;
};

class IContentPublishListener {
 public:
  virtual ~IContentPublishListener() = default;
  virtual void ContentPublishOnSuccess(KivoMod* kivoMod) = 0;
  // As with the delete calls, the receiver passes null for kivoMod.
  virtual void ContentPublishOnError(KivoMod* kivoMod, int code, const std::string& reason) = 0;
};

class IContentSaveListener {
 public:
  virtual ~IContentSaveListener() = default;
  virtual void ContentSaveOnSuccess(KivoMod* kivoMod) = 0;
  virtual void ContentSaveOnError(KivoMod* kivoMod, int code, const std::string& reason) = 0;
};

class IContentUnpublishListener {
 public:
  virtual ~IContentUnpublishListener() = default;
  virtual void ContentUnpublishOnSuccess(KivoMod* kivoMod) = 0;
  virtual void ContentUnpublishOnError(KivoMod* kivoMod, int code, const std::string& reason) = 0;
};

class IRequestGamerInfoListener {
 public:
  virtual ~IRequestGamerInfoListener() = default;
  // The reference is to a local of the receiver, so copy the gamer to keep it after the call. Its
  // fields may be empty.
  virtual void RequestGamerInfoOnSuccess(const GamerInfo& gamerInfo) = 0;
  // The receiver passes 0 as errorCode, so only errorMessage tells failures apart.
  virtual void RequestGamerInfoOnFailure(int errorCode, const std::string& errorMessage) = 0;
  virtual void RequestGamerInfoOnCancel() = 0;
};

// The thirteen kinds, in registry order; the source file defines them from
// the same list.
#define KIVO_SDK_REGISTRY_KINDS(X)                                                                  \
  X(JoystickCalibration) X(MenuAppearing) X(Pause) X(Resume) X(ContentInitialized) X(ContentDelete) \
  X(ContentDownload) X(ContentInstalledSearch) X(ContentPublishedSearch) X(ContentPublish)          \
  X(ContentSave) X(ContentUnpublish) X(RequestGamerInfo)

// For Pause this declares getPauseListeners() and defines registerPauseListener() and
// unregisterPauseListener(), both taking an IPauseListener pointer. The two are inline because
// several source files may include this header.
#define KIVO_SDK_REGISTRY(Kind)                                          \
  ListenerRegistry<I##Kind##Listener>& get##Kind##Listeners();           \
  inline void register##Kind##Listener(I##Kind##Listener* listener) {   \
    get##Kind##Listeners().add(listener);                                \
  }                                                                      \
  inline void unregister##Kind##Listener(I##Kind##Listener* listener) { \
    get##Kind##Listeners().remove(listener);                             \
  }
// A new kind needs an interface named I, the kind, then Listener, and an entry in the list above.
// The source file then defines its registry without a further change.
KIVO_SDK_REGISTRY_KINDS(KIVO_SDK_REGISTRY)
#undef KIVO_SDK_REGISTRY

}  // namespace KivoSDK
