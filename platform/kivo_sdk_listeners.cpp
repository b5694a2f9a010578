// The thirteen registries, made at their first use.
#include "platform/kivo_sdk_listeners.h"

namespace KivoSDK {

#define KIVO_SDK_REGISTRY(Kind)                                \
  ListenerRegistry<I##Kind##Listener>& get##Kind##Listeners() { \
    static ListenerRegistry<I##Kind##Listener> registry;        \
    return registry;                                            \
  }
KIVO_SDK_REGISTRY_KINDS(KIVO_SDK_REGISTRY)
#undef KIVO_SDK_REGISTRY

}  // namespace KivoSDK
