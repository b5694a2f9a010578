// The console's controller class: the controller's axis and button codes, a
// device's controller and name, a button's on-screen name and picture, and
// the cursor switch. Identifiers are looked up once, at the static set-up.
#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "content/drawable.h"
#include "platform/java/java_class.h"

namespace tv::kivo::console::api {

class KivoController {
 public:
  static constexpr int AXIS_LS_X = 0;
  static constexpr int AXIS_LS_Y = 1;
  static constexpr int AXIS_RS_X = 11;
  static constexpr int AXIS_RS_Y = 14;
  static constexpr int AXIS_L2 = 17;
  static constexpr int AXIS_R2 = 18;
  static constexpr int BUTTON_P = 96;
  static constexpr int BUTTON_M = 99;
  static constexpr int BUTTON_H = 100;
  static constexpr int BUTTON_W = 97;
  static constexpr int BUTTON_L1 = 102;
  static constexpr int BUTTON_R1 = 103;
  static constexpr int BUTTON_L3 = 106;
  static constexpr int BUTTON_R3 = 107;
  static constexpr int BUTTON_DPAD_UP = 19;
  static constexpr int BUTTON_DPAD_DOWN = 20;
  static constexpr int BUTTON_DPAD_RIGHT = 22;
  static constexpr int BUTTON_DPAD_LEFT = 21;
  static constexpr int BUTTON_MENU = 82;
  static constexpr int MAX_CONTROLLERS = 4;

  // The Java object answered for one button; a holder of that reference.
  class ButtonData {
   public:
    ButtonData() = default;

    std::optional<std::string> buttonName() const;
    std::unique_ptr<Android::Graphics::Drawables::Drawable> buttonDrawable() const;

    jobject Instance() const { return _instance; }
    void Instance(jobject instance) { _instance = instance; }

    static jni_bridge::JavaClass _jcButtonData;
    static inline jni_bridge::FieldId _jfButtonDrawable{"_jfButtonDrawable"};
    static inline jni_bridge::FieldId _jfButtonName{"_jfButtonName"};

   private:
    jobject _instance = nullptr;
  };

  // The controller of a device id, or null (silently) when none is attached.
  static std::unique_ptr<KivoController> getControllerByPlayer(int deviceId);
  std::optional<std::string> getDeviceName() const;
  static std::unique_ptr<ButtonData> getButtonData(int button);
  static void showCursor(bool visible);

  static jni_bridge::JavaClass _jcKivoController;
  static inline jni_bridge::MethodId _jmGetButtonData{"_jmGetButtonData"};
  static inline jni_bridge::MethodId _jmGetControllerByPlayer{"_jmGetControllerByPlayer"};
  static inline jni_bridge::MethodId _jmGetDeviceName{"_jmGetDeviceName"};
  static inline jni_bridge::MethodId _jmShowCursor{"_jmShowCursor"};

 private:
  explicit KivoController(jobject instance) : _instance(instance) {}

  jobject _instance = nullptr;
};

}  // namespace tv::kivo::console::api
