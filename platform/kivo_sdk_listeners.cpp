// The thirteen registries, made at their first use.
#include "platform/kivo_sdk_listeners.h"

namespace KivoSDK {

#define KIVO_SDK_REGISTRY(Kind)                                \
  ListenerRegistry<I##Kind##Listener>& get##Kind##Listeners() { \
    static ListenerRegistry<I##Kind##Listener> registry;        \
    return registry;                                            \
  }

KIVO_SDK_REGISTRY(JoystickCalibration)
KIVO_SDK_REGISTRY(MenuAppearing)
KIVO_SDK_REGISTRY(Pause)
KIVO_SDK_REGISTRY(Resume)
KIVO_SDK_REGISTRY(ContentInitialized)
KIVO_SDK_REGISTRY(ContentDelete)
KIVO_SDK_REGISTRY(ContentDownload)
KIVO_SDK_REGISTRY(ContentInstalledSearch)
KIVO_SDK_REGISTRY(ContentPublishedSearch)
KIVO_SDK_REGISTRY(ContentPublish)
KIVO_SDK_REGISTRY(ContentSave)
KIVO_SDK_REGISTRY(ContentUnpublish)
KIVO_SDK_REGISTRY(RequestGamerInfo)

#undef KIVO_SDK_REGISTRY

}  // namespace KivoSDK
