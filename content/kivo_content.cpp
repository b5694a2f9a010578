// The content service object's table and operations; its look-up has no
// exception guard.
#include "content/kivo_content.h"

#include "content/kivo_mod.h"
#include "platform/java/java_call.h"

namespace tv::kivo::console::api::content {

using jni_bridge::JavaCall;

// Wraps the Java content service: each operation has JNIFind fill the shared method ids, then
// calls the Java object through its reference.
jni_bridge::JavaClass KivoContent::_jcKivoContent{"_jcKivoContent", "tv/kivo/console/api/content/KivoContent"};

namespace {

constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::method(KivoContent::_jmCreate, "create", "()Ltv/kivo/console/api/content/KivoMod;"),
    jni_bridge::method(KivoContent::_jmIsAvailable, "isAvailable", "()Z"),
    jni_bridge::method(KivoContent::_jmIsInitialized, "isInitialized", "()Z"),
};

}  // namespace

const char* KivoContent::nameOf(SortMethod method) {
  switch (method) {
    // Rating leaves the switch and shares the final return, so a value outside the enumeration is
    // also named "Rating".
    case SortMethod::CreatedAt:
      return "CreatedAt";
    case SortMethod::UpdatedAt:
      return "UpdatedAt";
    case SortMethod::Rating:
      break;
  }
  return "Rating";
}

void KivoContent::JNIFind() { _jcKivoContent.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::None); }

std::unique_ptr<KivoMod> KivoContent::create() {
  JNIFind();
  auto item = JavaCall::onInstance(GetInstance(), _jmCreate)
                  .nullAnswerLogs("Create returned null")
                  .answer<jni_bridge::GlobalReference>({});
  // Ownership of the global reference passes to the new KivoMod; a null answer gives a null
  // pointer, which callers must check.
  return item ? std::make_unique<KivoMod>(item.release()) : nullptr;
}

bool KivoContent::isAvailable() {
  JNIFind();
  // The argument is the fallback answer, so a call without a result counts as not available.
  return JavaCall::onInstance(GetInstance(), _jmIsAvailable).answer(false);
}

bool KivoContent::isInitialized() {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), _jmIsInitialized).answer(false);
}

}  // namespace tv::kivo::console::api::content
