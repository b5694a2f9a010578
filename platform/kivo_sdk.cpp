// The SDK facade's static set-up, services and controller poll.
#include "platform/kivo_sdk.h"

#include <limits>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/java_interface.h"
#include "platform/engine_player.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"
#include "platform/input/ndk_wrapper.h"
#include "platform/kivo_engine_plugin.h"

namespace KivoSDK {

using tv::kivo::console::api::KivoController;
using tv::kivo::sdk::KivoEnginePlugin;

namespace {

struct State {
  // Answers by key, empty ones included. Entries are not removed during the run.
  std::map<std::string, std::string> m_stringResources;
  // Unscaled engine seconds; the first poll is due at once.
  double m_timerJoysticks = -std::numeric_limits<double>::infinity();

  // Runs once, inside the first call of state(). It must not call a facade function that uses
  // state(), because entering a static's initialization again is undefined behaviour. That is why
  // it sets the flag directly.
  State() {
    s_useDefaultInput = false;
    Joysticks.reset();
    // The one attach of the run; the main thread is attached already, so this
    // answers at once there.
    if (JavaVM* vm = engine::JavaInterface::vm()) {
      // The JNI call needs this output slot; nothing here reads it afterwards.
      JNIEnv* env = nullptr;
      vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    // The activity's global reference stays with the plugin for the run.
    KivoEnginePlugin plugin(tv::kivo::engine::EnginePlayer::currentActivity());
  }
};

// The static set-up runs at the first use of the facade's services.
State& state() {
  static State instance;
  return instance;
}

// Unscaled time keeps the poll interval the same when the game slows or stops its scaled time.
double now() { return engine::Engine::current().clock().unscaledTime(); }

}  // namespace

void initKivoPlugin(const std::string& jsonData) {
  // Makes sure the thread is attached and the Java plugin object created before the settings are
  // sent.
  state();
  KivoEnginePlugin::initKivoPlugin(jsonData);
}

bool isPluginInitComplete() {
  state();
  return KivoEnginePlugin::isInitialized();
}

bool GetUseDefaultInput() {
  state();
  return s_useDefaultInput;
}

void requestGamerInfo() {
  if (isPluginInitComplete()) KivoEnginePlugin::requestGamerInfo();
}

void putGameData(const std::string& key, const std::string& val) {
  if (isPluginInitComplete()) KivoEnginePlugin::putGameData(key, val);
}

std::string getGameData(const std::string& key) {
  return isPluginInitComplete() ? KivoEnginePlugin::getGameData(key).value_or("") : std::string();
}

bool isRunningOnKIVOSupportedHardware() {
  return isPluginInitComplete() && KivoEnginePlugin::isRunningOnKIVOSupportedHardware();
}

void setSafeArea(float percentage) {
  if (isPluginInitComplete()) KivoEnginePlugin::setSafeArea(percentage);
}

void clearFocus() {
  if (isPluginInitComplete()) KivoEnginePlugin::clearFocus();
}

std::string getStringResource(const std::string& key) {
  // Returning before the cache is touched keeps an early call from storing an empty answer for
  // good.
  if (!isPluginInitComplete()) return {};
  auto& cache = state().m_stringResources;
  if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;
  return cache.emplace(key, KivoEnginePlugin::getStringResource(key).value_or("")).first->second;
}

void shutdown() {
  if (isPluginInitComplete()) KivoEnginePlugin::shutdown();
}

void useDefaultInput() {
  if (!isPluginInitComplete()) return;
  KivoEnginePlugin::useDefaultInput();
  NdkWrapper::clearAxes();
  NdkWrapper::clearButtons();
  NdkWrapper::clearButtonStates();
  // Has to follow the three clears, so that this refresh no longer sees held buttons or axes. The
  // receiver does no further one once the flag below is set.
  KivoInput::UpdateInputFrame();
  s_useDefaultInput = true;
}

void enableQuitOnPause() {
  if (isPluginInitComplete()) KivoEnginePlugin::enableQuitOnPause();
}

void enableGenericAsKendroMouse() {
  if (isPluginInitComplete()) KivoEnginePlugin::enableGenericAsKendroMouse();
}

std::string getDeviceHardwareName() {
  return isPluginInitComplete() ? KivoEnginePlugin::getDeviceHardwareName().value_or("") : std::string();
}

void UpdateJoysticks() {
  State& facade = state();
  // A poll at 10.0 sets the mark to 13.0. Calls up to and including 13.0 return here, and the
  // first one after it polls again.
  if (facade.m_timerJoysticks >= now()) return;
  facade.m_timerJoysticks = now() + 3.0;
  // A slot without a controller stays nullopt, which differs from a controller with an empty name.
  std::vector<std::optional<std::string>> names(KivoController::MAX_CONTROLLERS);
  for (int index = 0; index < KivoController::MAX_CONTROLLERS; ++index) {
    if (const auto controller = KivoController::getControllerByPlayer(index)) {
      names[static_cast<size_t>(index)] = controller->getDeviceName();
    }
  }
  // The first poll always counts as a change, even with no controller attached. The comparison
  // must come before the move below, which empties names.
  const bool changed = !Joysticks || *Joysticks != names;
  // Stored before the walk, so listeners that read Joysticks see the new names.
  Joysticks = std::move(names);
  if (changed) {
    getJoystickCalibrationListeners().walk(EmptyEntries::Stop,
                                    [](IJoystickCalibrationListener& listener) { listener.KivoOnJoystickCalibration(); });
  }
}

}  // namespace KivoSDK
