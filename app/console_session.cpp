// Booting the console's JVM for a run and asking its profile whether it holds.
#include "app/console_session.h"

#include <fstream>

#include "console/host/jvm_host.h"
#include "console/host/jvm_output.h"
#include "engine/engine.h"
#include "engine/java_text.h"

namespace app {

namespace {

// The game's identity on the console: names its game-data store.
constexpr const char* ApplicationId = "tv.kivo.aircombat";

// Why the console profile cannot be used, as its Java side reads it; empty when it can.
std::string profileProblem(JNIEnv* env) {
  // Each step runs only if the one before returned something, because most JNI calls must not be
  // made with an exception pending; a class that is not found leaves all three null and goes
  // straight to the check below.
  jclass profile = env->FindClass("tv/kivo/console/ConsoleProfile");
  jmethodID problem = profile == nullptr ? nullptr : env->GetStaticMethodID(profile, "problem", "()Ljava/lang/String;");
  jobject answer = problem == nullptr ? nullptr : env->CallStaticObjectMethod(profile, problem);
  std::string text;
  // This covers a failed lookup as well as a throw from the method itself. A null answer without
  // an exception leaves the text empty, which counts as no problem.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    text = "the console's Java side cannot read its profile";
  } else if (answer != nullptr) {
    text = engine::readJavaString(env, static_cast<jstring>(answer));
  }
  // Local references otherwise live until control returns to Java or the thread detaches.
  if (answer != nullptr) env->DeleteLocalRef(answer);
  if (profile != nullptr) env->DeleteLocalRef(profile);
  return text;
}

}  // namespace

ConsoleSession::ConsoleSession(const PlayerOptions& options, engine::Engine& engine) : checkJni_(options.checkJni) {
  // An unreadable profile is refused before the JVM is booted, and badInput_ makes
  // problemExitCode() give 2.
  if (!options.consoleProfile.empty() && !std::ifstream(options.consoleProfile)) {
    problem_ = "cannot read the console profile '" + options.consoleProfile + "'";
    badInput_ = true;
    return;
  }
  console::host::JvmSettings settings;
  settings.checkJni = options.checkJni;
  settings.systemProperties = {std::string("kivo.app.id=") + ApplicationId, "kivo.app.strings=" KIVO_APP_STRINGS};
  if (!options.consoleProfile.empty()) settings.systemProperties.push_back("kivo.console.profile=" + options.consoleProfile);
  if (!options.dataDir.empty()) settings.systemProperties.push_back("kivo.console.dataDir=" + options.dataDir);
  if (!options.communityDb.empty()) {
    settings.systemProperties.push_back("kivo.console.communityDb=" + options.communityDb);
  }
  // badInput_ stays false here, so a failed boot gives exit code 1.
  if (!console::host::JvmHost::boot(settings)) {
    problem_ = "the console's Java virtual machine did not start";
    return;
  }
  problem_ = profileProblem(console::host::JvmHost::env());
  badInput_ = !problem_.empty();
  // The engine gets messages only once the profile holds; a run with a problem never receives any.
  if (problem_.empty()) console::host::JvmHost::deliverMessagesTo(&engine);
}

// Runs after a failed constructor check too, since those return normally with problem_ set.
ConsoleSession::~ConsoleSession() { console::host::JvmHost::deliverMessagesTo(nullptr); }

std::string ConsoleSession::jniProblems() const {
  if (!checkJni_) return {};
  console::host::JvmOutput::flush();
  const auto problems = console::host::JvmOutput::jniProblems();
  if (problems.empty()) return {};
  return "the JNI check found " + std::to_string(problems.size()) + " problems, the first: " + problems.front();
}

}  // namespace app
