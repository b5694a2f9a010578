// The controller class's tables and its four calls.
#include "platform/input/kivo_controller.h"

#include "platform/java/java_call.h"

namespace tv::kivo::console::api {

using jni_bridge::JavaCall;
using jni_bridge::LocalReference;

namespace {

using C = KivoController;
using B = KivoController::ButtonData;

// Wraps the console's Java controller class for C++ callers. Two tables pair each Java member's
// name and JNI signature with the static identifier that stands for it, and the two class objects
// take those tables. Calls that return something go through JavaCall with such an identifier and a
// fallback for a missing answer. Java objects come back as local references, which are either
// released into a C++ wrapper or turned into a null pointer.
constexpr jni_bridge::Member ControllerLookUp[] = {
    jni_bridge::staticMethod(C::_jmGetControllerByPlayer, "getControllerByPlayer",
                             "(I)Ltv/kivo/console/api/KivoController;"),
    jni_bridge::method(C::_jmGetDeviceName, "getDeviceName", "()Ljava/lang/String;"),
    jni_bridge::staticMethod(C::_jmGetButtonData, "getButtonData", "(I)Ltv/kivo/console/api/KivoController$ButtonData;"),
    jni_bridge::staticMethod(C::_jmShowCursor, "showCursor", "(Z)V"),
};

// Both entries are Java fields, so they carry a plain type descriptor where the methods above have
// a call signature.
constexpr jni_bridge::Member ButtonDataLookUp[] = {
    jni_bridge::field(B::_jfButtonDrawable, "buttonDrawable", "Landroid/graphics/drawable/Drawable;"),
    jni_bridge::field(B::_jfButtonName, "buttonName", "Ljava/lang/String;"),
};

}  // namespace

jni_bridge::JavaClass KivoController::_jcKivoController{"_jcKivoController", "tv/kivo/console/api/KivoController",
                                                        jni_bridge::FoundLines::Silent, ControllerLookUp};
jni_bridge::JavaClass KivoController::ButtonData::_jcButtonData{
    "_jcButtonData", "tv/kivo/console/api/KivoController$ButtonData", jni_bridge::FoundLines::Silent, ButtonDataLookUp};

std::unique_ptr<KivoController> KivoController::getControllerByPlayer(int deviceId) {
  LocalReference controller =
      JavaCall::onClass(_jcKivoController, _jmGetControllerByPlayer).answer<LocalReference>({}, deviceId);
  // An empty reference stops here, so no wrapper is built around null.
  if (!controller) return nullptr;
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<KivoController>(new KivoController(controller.release()));
}

std::optional<std::string> KivoController::getDeviceName() const {
  return JavaCall::onInstance(_instance, _jmGetDeviceName).answer<std::optional<std::string>>(std::nullopt);
}

std::unique_ptr<KivoController::ButtonData> KivoController::getButtonData(int button) {
  // Unlike the controller lookup, a null answer is logged here before it becomes a null pointer.
  LocalReference data = JavaCall::onClass(_jcKivoController, _jmGetButtonData)
                            .nullAnswerLogs("Failed to get ButtonData")
                            .answer<LocalReference>({}, button);
  if (!data) return nullptr;
  auto wrapped = std::make_unique<ButtonData>();
  // A default-built ButtonData holds null, so the reference must be set before the object is
  // handed out.
  wrapped->Instance(data.release());
  return wrapped;
}

void KivoController::showCursor(bool visible) { JavaCall::onClass(_jcKivoController, _jmShowCursor).run(visible); }

std::optional<std::string> KivoController::ButtonData::buttonName() const {
  _jcButtonData.get();  // the static set-up, before the first use of the class
  return JavaCall::onInstance(_instance, _jfButtonName)
      .nullAnswerLogs("Failed to get button name")
      .answer<std::optional<std::string>>(std::nullopt);
}

std::unique_ptr<Android::Graphics::Drawables::Drawable> KivoController::ButtonData::buttonDrawable() const {
  // The call below names only an instance and a field identifier, not the class, so the set-up is
  // asked for first, as in buttonName.
  _jcButtonData.get();
  LocalReference drawable = JavaCall::onInstance(_instance, _jfButtonDrawable)
                                .nullAnswerLogs("Failed to get drawable")
                                .answer<LocalReference>({});
  if (!drawable) return nullptr;
  return Android::Graphics::Drawables::Drawable::GetObject(drawable.release());
}

}  // namespace tv::kivo::console::api
