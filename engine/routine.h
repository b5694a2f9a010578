// Routines: C++20 coroutines that a component starts and the engine resumes in
// later frames. A routine runs at once up to its first wait; it waits for the
// next frame or for N seconds of game time, and ends with its component's
// object being deactivated or destroyed.
//
//   engine::Routine Spawner() {
//     for (;;) { spawn(); co_await engine::waitSeconds(2.0); }
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds };
  Kind kind = Kind::None;
  double seconds = 0.0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // The engine decides when the body first runs (at once, inside startRoutine).
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// co_await nextFrame(): resume in the next frame.
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = {RoutineWait::Kind::NextFrame, 0.0};
  }
  void await_resume() const noexcept {}
};

// co_await waitSeconds(s): resume once s seconds of game time have passed.
struct SecondsAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = {RoutineWait::Kind::Seconds, seconds};
  }
  void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() { return {}; }
inline SecondsAwaiter waitSeconds(double seconds) { return {seconds}; }

}  // namespace engine
