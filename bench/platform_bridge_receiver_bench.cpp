// The callback receiver in a release build, on the console's JVM: its frame
// work (the platform input's refresh and clear with four devices attached,
// and the controller poll when it is due) beside the same engine frame
// without it, and one plugin message from the Java side to a listener (sent
// through the console's message class, here on the main thread, delivered at
// the next frame, parsed and handed on) beside the receiver's frame without
// a message.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/peer_ratio.h"
#include "console/host/jvm_host.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_call.h"
#include "platform/kivo_game_object.h"
#include "platform/kivo_sdk.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void bootConsole() {
  static const bool booted = [] {
    // The receiver's plain lines would measure the terminal.
    engine::Log::setSinks({});
    if (!console::host::JvmHost::boot({})) std::abort();
    for (int device = 0; device < 4; ++device) {
      kivo_ndk_attach_device(device);
      kivo_ndk_set_axis(device, 0, 0.5f);
    }
    return true;
  }();
  (void)booted;
}

// An engine with nothing but, when asked for, the receiver, past its start.
struct Console {
  explicit Console(bool withReceiver) {
    bootConsole();
    console::host::JvmHost::deliverMessagesTo(&engine);
    if (withReceiver) engine.createObject(KivoGameObject::OBJECT_NAME).addComponent<KivoGameObject>();
    for (int i = 0; i < 3; ++i) engine.step(FRAME);
  }
  ~Console() { console::host::JvmHost::deliverMessagesTo(nullptr); }
  engine::Engine engine;
};

// One button changes per frame, so the refresh has a transition to copy.
void changeOneButton(int frame) {
  if (frame / 4 % 2 == 0) {
    kivo_ndk_key_down(frame % 4, 96);
  } else {
    kivo_ndk_key_up(frame % 4, 96);
  }
}

// Frames with one button changing each, and SEND before each when given.
template <class Send>
int stepFrames(benchmark::State& state, Console& console, Send send) {
  int frame = 0;
  for (auto _ : state) {
    changeOneButton(frame++);
    send();
    console.engine.step(FRAME);
  }
  return frame;
}

void BM_ReceiverFrame(benchmark::State& state) {
  Console console(true);
  stepFrames(state, console, [] {});
}
BENCHMARK(BM_ReceiverFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithoutReceiver(benchmark::State& state) {
  Console console(false);
  stepFrames(state, console, [] {});
}
BENCHMARK(BM_EngineFrameWithoutReceiver)->Unit(benchmark::kMicrosecond);
const bench::PeerPair framePeers{"BM_ReceiverFrame", "BM_EngineFrameWithoutReceiver"};

struct GamerListener : KivoSDK::IRequestGamerInfoListener {
  void RequestGamerInfoOnSuccess(const KivoSDK::GamerInfo& info) override { heard += info.username.size(); }
  void RequestGamerInfoOnFailure(int, const std::string&) override {}
  void RequestGamerInfoOnCancel() override {}
  size_t heard = 0;
};

// The Java side's own road for every plugin message.
struct GameMessages {
  GameMessages() {
    JNIEnv* env = console::host::JvmHost::env();
    jclass local = env->FindClass("tv/kivo/console/GameMessages");
    type = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    send = env->GetStaticMethodID(type, "send", "(Ljava/lang/String;Ljava/lang/String;)V");
  }
  void sendGamerInfo() const {
    JNIEnv* env = console::host::JvmHost::env();
    env->PushLocalFrame(4);
    jstring method = env->NewStringUTF("RequestGamerInfoSuccessListener");
    jstring payload = env->NewStringUTF(R"({"uuid":"5b1f0c3e-8a2d-4e6f-9c47-1d3b7a9e2f60","username":"KivoGamer"})");
    env->CallStaticVoidMethod(type, send, method, payload);
    env->PopLocalFrame(nullptr);
  }
  jclass type = nullptr;
  jmethodID send = nullptr;
};

void BM_GamerInfoMessageToListener(benchmark::State& state) {
  Console console(true);
  GamerListener listener;
  KivoSDK::registerRequestGamerInfoListener(&listener);
  const GameMessages messages;
  const int frames = stepFrames(state, console, [&] { messages.sendGamerInfo(); });
  KivoSDK::unregisterRequestGamerInfoListener(&listener);
  if (listener.heard != static_cast<size_t>(frames) * 9) state.SkipWithError("a message did not reach the listener");
}
BENCHMARK(BM_GamerInfoMessageToListener)->Unit(benchmark::kMicrosecond);
const bench::PeerPair messagePeers{"BM_GamerInfoMessageToListener", "BM_ReceiverFrame"};

}  // namespace
