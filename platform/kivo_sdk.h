// KivoSDK: the application's one entry to the console platform. Its first use
// attaches the thread to the Java virtual machine and creates the Java plugin
// object; then it forwards the services to the plugin facade once the plugin
// reports itself initialized, caches string resources, selects the engine's
// default input, polls the attached controllers' names and keeps one registry
// of listeners per kind of platform event (kivo_sdk_listeners.h). The
// platform input's statics are in platform/input/kivo_sdk_statics.h.
#pragma once

#include <string>

#include "platform/input/kivo_sdk_statics.h"
#include "platform/kivo_sdk_gamer_info.h"
#include "platform/kivo_sdk_listeners.h"

namespace KivoSDK {

inline constexpr const char* PLUGIN_VERSION = "2.1.0.11";

// ---------------------------------------------------------------- start and services

// Forwards the start-up JSON to the plugin at once, whatever its state.
void initKivoPlugin(const std::string& jsonData);
// Asks the plugin on every call; the gate of the services below.
bool isPluginInitComplete();
bool GetUseDefaultInput();

// Gated: before the plugin is initialized they call nothing and answer
// nothing, false or the empty string.
void requestGamerInfo();
void putGameData(const std::string& key, const std::string& val);
std::string getGameData(const std::string& key);
bool isRunningOnKIVOSupportedHardware();
void setSafeArea(float percentage);
void clearFocus();
// Each key is asked of the plugin at most once per run, whatever it answered.
std::string getStringResource(const std::string& key);
void shutdown();
// For good: the plugin is told, the native library cleared, the platform input
// refreshed once to neutral, and the receiver stops driving it.
void useDefaultInput();
void enableQuitOnPause();
void enableGenericAsKendroMouse();
std::string getDeviceHardwareName();

// The controller poll, at most every 3 seconds of the steady clock: the names
// of devices 0 … 3; the joystick-calibration listeners hear of any change.
void UpdateJoysticks();

}  // namespace KivoSDK
