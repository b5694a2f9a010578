// Delayed and repeating invocations by name, routines, and message delivery,
// stepped at exact frame rates.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::Engine;

class Timer : public engine::Component {
 public:
  std::vector<double> ticks;
  std::vector<double> shots;
  std::vector<std::string> messages;
  std::vector<std::string> journal;

  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table = engine::MethodTable::of<Timer>()
                                                 .add("Tick", &Timer::Tick)
                                                 .add("Shot", &Timer::Shot)
                                                 .add("Hear", &Timer::Hear);
    return table;
  }
  void Tick() { ticks.push_back(now()); }
  void Shot() { shots.push_back(now()); }
  void Hear(const std::string& text) { messages.push_back(text); }

  engine::Routine Waiter() {
    journal.push_back("begin " + stamp());
    co_await engine::nextFrame();
    journal.push_back("frame " + stamp());
    co_await engine::waitSeconds(0.5);
    journal.push_back("seconds " + stamp());
    co_await engine::waitSeconds(10.0);
    journal.push_back("never");
  }

 private:
  double now() const { return Engine::current().clock().time(); }
  std::string stamp() const { return std::to_string(Engine::current().clock().frameCount()); }
};

struct Rate {
  int framesPerSecond;
  // Frame (1-based) at which a 2 s delay scheduled before frame 1 fires.
  int delayedFrame;
};
void PrintTo(const Rate& rate, std::ostream* out) { *out << rate.framesPerSecond << " fps"; }

class InvocationRates : public ::testing::TestWithParam<Rate> {};

TEST_P(InvocationRates, DelayedAndRepeatingFireOnGameTime) {
  const Rate rate = GetParam();
  const double dt = 1.0 / rate.framesPerSecond;
  Engine engine;
  Timer& timer = engine.createObject("Timer").addComponent<Timer>();
  timer.invoke("Shot", 2.0);
  timer.invokeRepeating("Tick", 0.0, 0.25);
  ASSERT_EQ(timer.ticks.size(), 1u);  // a repeating invocation without delay calls at once
  for (int frame = 1; frame <= rate.framesPerSecond * 2; ++frame) {
    engine.step(dt);
    if (frame < rate.delayedFrame) {
      EXPECT_TRUE(timer.shots.empty()) << "frame " << frame;
    }
  }
  ASSERT_EQ(timer.shots.size(), 1u);
  EXPECT_NEAR(timer.shots[0], 2.0, dt / 2);
  // 0, 0.25, … 2.0: nine calls, each in the first frame at or after its beat.
  ASSERT_EQ(timer.ticks.size(), 9u);
  for (size_t i = 1; i < timer.ticks.size(); ++i) {
    EXPECT_GE(timer.ticks[i] + 1e-9, 0.25 * static_cast<double>(i));
    EXPECT_LT(timer.ticks[i], 0.25 * static_cast<double>(i) + dt);
  }
  EXPECT_TRUE(timer.isInvoking("Tick"));
  EXPECT_FALSE(timer.isInvoking("Shot"));
  timer.cancelInvoke("Tick");
  engine.step(1.0);
  EXPECT_EQ(timer.ticks.size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, InvocationRates,
                         ::testing::Values(Rate{60, 120}, Rate{50, 100}, Rate{200, 400}),
                         [](const auto& info) { return std::to_string(info.param.framesPerSecond); });

TEST(Invocations, SurviveDeactivationDieWithTheComponentAndUnknownNamesAreRefused) {
  auto log = engine::Log::capture();
  Engine engine;
  engine::SceneObject& object = engine.createObject("Timer");
  Timer& timer = object.addComponent<Timer>();
  timer.invoke("Shot", 0.1);
  object.setActive(false);
  engine.step(0.2);
  EXPECT_EQ(timer.shots.size(), 1u);
  timer.invoke("Missing", 0.1);
  EXPECT_FALSE(timer.isInvoking());
  EXPECT_EQ(log->texts(engine::LogLevel::Error),
            std::vector<std::string>{"Trying to invoke method Timer.Missing that does not exist"});
  timer.invokeRepeating("Tick", 0.1, 0.1);
  engine::Handle<Timer> handle(&timer);
  engine.destroy(object);
  engine.step(0.2);
  EXPECT_FALSE(handle);  // and no call reached freed memory (the sanitizers watch)
}

TEST(Routines, RunAtOnceWaitFramesAndSecondsAndEndOnDeactivation) {
  Engine engine;
  engine::SceneObject& object = engine.createObject("Timer");
  Timer& timer = object.addComponent<Timer>();
  timer.startRoutine(timer.Waiter());
  EXPECT_EQ(timer.journal, std::vector<std::string>{"begin 0"});
  engine.step(0.1);  // frame 1
  EXPECT_EQ(timer.journal.back(), "frame 1");
  for (int i = 0; i < 4; ++i) engine.step(0.1);  // frames 2..5: 0.4 s since the wait
  EXPECT_EQ(timer.journal.size(), 2u);
  engine.step(0.1);  // frame 6: 0.5 s
  EXPECT_EQ(timer.journal.back(), "seconds 6");
  object.setActive(false);
  object.setActive(true);
  engine.step(20.0);
  EXPECT_EQ(timer.journal.back(), "seconds 6");  // the routine ended with the deactivation
  EXPECT_EQ(engine.scheduler().routineCount(timer), 0u);
}

// Each beat counts its calls and its routine's resumptions in the shared
// tally; a routine's frame reports its end when it is destroyed.
struct Tally {
  std::vector<int> ticks;
  std::vector<int> resumes;
  std::vector<int> routinesEnded;
};

class Beat : public engine::Component {
 public:
  Beat(Tally& tally, int id) : tally_(tally), id_(id) {}
  engine::SceneObject* victim = nullptr;

  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table =
        engine::MethodTable::of<Beat>().add("Tick", &Beat::Tick).add("Later", &Beat::Later).add("Kill", &Beat::Kill);
    return table;
  }
  void Tick() { ++tally_.ticks[static_cast<size_t>(id_)]; }
  void Later() {}
  void Kill() { Engine::current().destroyImmediate(*victim); }

  engine::Routine Loop() {
    struct End {
      Tally& tally;
      int id;
      ~End() { tally.routinesEnded.push_back(id); }
    } end{tally_, id_};
    for (;;) {
      ++tally_.resumes[static_cast<size_t>(id_)];
      co_await engine::nextFrame();
    }
  }

 private:
  Tally& tally_;
  int id_;
};

TEST(Invocations, DestroyedComponentsTakeOnlyTheirOwnEntriesWithThem) {
  constexpr int Beats = 6;
  Tally tally{std::vector<int>(Beats + 2), std::vector<int>(Beats + 2), {}};
  Engine engine;
  std::vector<engine::SceneObject*> objects;
  std::vector<Beat*> beats;
  for (int id = 0; id < Beats; ++id) {
    objects.push_back(&engine.createObject("Beat"));
    Beat& beat = objects.back()->addComponent<Beat>(tally, id);
    beat.invokeRepeating("Tick", 0.1, 0.1);
    beat.invoke("Later", 100.0);
    beat.startRoutine(beat.Loop());
    beats.push_back(&beat);
  }
  // Beat 5 destroys beat 2 in the pass where every tick first falls due, just before them.
  beats[5]->victim = objects[2];
  beats[5]->invoke("Kill", 0.09);
  engine.step(0.06);
  EXPECT_TRUE(tally.routinesEnded.empty());
  engine.step(0.06);  // 0.12 s
  EXPECT_EQ(tally.routinesEnded, std::vector<int>{2});
  EXPECT_EQ(tally.ticks, (std::vector<int>{1, 1, 0, 1, 1, 1, 0, 0}));

  // Destroyed at once: their routines' frames go at once, with the component still in memory.
  engine.destroyImmediate(*objects[1]);
  engine.destroyImmediate(*objects[4]);
  EXPECT_EQ(tally.routinesEnded, (std::vector<int>{2, 1, 4}));
  // One of a survivor's entries leaves by name; the others of its chain stay.
  beats[3]->cancelInvoke("Tick");
  EXPECT_TRUE(beats[3]->isInvoking("Later"));
  EXPECT_FALSE(beats[3]->isInvoking("Tick"));
  for (int id : {0, 3, 5}) {
    EXPECT_TRUE(beats[static_cast<size_t>(id)]->isInvoking("Later")) << id;
    EXPECT_EQ(engine.scheduler().routineCount(*beats[static_cast<size_t>(id)]), 1u) << id;
  }
  engine.step(0.1);  // the destroyed ones' memory is released at the end of this frame

  // New components (possibly where the old ones were) start with nothing scheduled.
  for (int id = Beats; id < Beats + 2; ++id) {
    Beat& fresh = engine.createObject("Fresh").addComponent<Beat>(tally, id);
    EXPECT_FALSE(fresh.isInvoking()) << id;
    EXPECT_EQ(engine.scheduler().routineCount(fresh), 0u) << id;
  }
  const std::vector<int> resumesBefore = tally.resumes;
  engine.step(0.1);
  EXPECT_EQ(tally.ticks, (std::vector<int>{3, 1, 0, 1, 1, 3, 0, 0}));  // 0.2 and 0.3 s
  for (int id = 0; id < Beats + 2; ++id) {
    const bool alive = id == 0 || id == 3 || id == 5;
    EXPECT_EQ(tally.resumes[static_cast<size_t>(id)], resumesBefore[static_cast<size_t>(id)] + (alive ? 1 : 0)) << id;
  }
}

// What a vanishing component did and saw, kept outside it: its memory goes.
struct Vanishing {
  int calls = 0;
  bool stillInvoking = true;
  size_t routinesLeft = 1;
};

// Destroys itself (or its object) from one of its own methods, then asks for
// more: a delayed call, a repeating one, a routine.
class Vanisher : public engine::Component {
 public:
  Vanisher(Vanishing& seen, bool wholeObject) : seen_(seen), wholeObject_(wholeObject) {}

  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table =
        engine::MethodTable::of<Vanisher>().add("Vanish", &Vanisher::Vanish).add("Call", &Vanisher::Call);
    return table;
  }
  void Vanish() {
    Engine& engine = Engine::current();
    if (wholeObject_) {
      engine.destroyImmediate(sceneObject());
    } else {
      engine.destroyImmediate(*this);
    }
    invoke("Call", 0.2);
    invokeRepeating("Call", 0.0, 0.1);
    startRoutine(Forever());
    seen_.stillInvoking = isInvoking();
    seen_.routinesLeft = engine.scheduler().routineCount(*this);
  }
  void Call() { ++seen_.calls; }
  engine::Routine Forever() {
    for (;;) {
      ++seen_.calls;
      co_await engine::nextFrame();
    }
  }

 private:
  Vanishing& seen_;
  bool wholeObject_;
};

TEST(Invocations, AComponentAlreadyDestroyedIsRefusedAndLeavesNothingBehind) {
  for (const bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "its object destroyed" : "the component destroyed");
    Engine engine;
    Vanishing vanished, untouched;
    engine.createObject("Vanisher").addComponent<Vanisher>(vanished, wholeObject).invoke("Vanish", 0.05);
    engine.step(0.1);  // Vanish runs; the component's memory goes at the end of this frame
    EXPECT_FALSE(vanished.stillInvoking);
    EXPECT_EQ(vanished.routinesLeft, 0u);

    // Components of the same kind made now may take the freed memory; what
    // the destroyed one asked for must neither run nor touch theirs.
    std::vector<Vanisher*> fresh;
    for (int i = 0; i < 4; ++i) {
      fresh.push_back(&engine.createObject("Fresh").addComponent<Vanisher>(untouched, false));
      fresh.back()->invoke("Call", 10.0);
    }
    for (int frame = 0; frame < 4; ++frame) engine.step(0.1);
    EXPECT_EQ(vanished.calls, 0);
    for (Vanisher* each : fresh) EXPECT_TRUE(each->isInvoking("Call"));
  }
}

TEST(Messages, ReachMethodsByNameQueuedFromAnyThreadAndUnknownNamesLogAnError) {
  auto log = engine::Log::capture();
  Engine engine;
  Timer& timer = engine.createObject("Receiver").addComponent<Timer>();
  engine.deliverMessage("Receiver", "Hear", "{\"a\":1}");
  EXPECT_EQ(timer.messages, std::vector<std::string>{"{\"a\":1}"});
  std::thread sender([&] { engine.postMessage("Receiver", "Hear", "later"); });
  sender.join();
  EXPECT_EQ(timer.messages.size(), 1u);
  engine.step(0.02);
  EXPECT_EQ(timer.messages.back(), "later");
  engine.deliverMessage("Receiver", "Nothing", "x");
  EXPECT_EQ(timer.messages.size(), 2u);
  EXPECT_EQ(log->texts(engine::LogLevel::Error),
            std::vector<std::string>{"Message 'Nothing' has no receiver on scene object 'Receiver'"});
}

}  // namespace
