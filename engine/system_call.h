// The frame the host wraps around every call of the engine into the system:
// life-cycle steps, GUI passes, invocations, routine resumptions and message
// deliveries. The console host uses it for a JNI local frame, so local
// references made by the system die when the engine's call returns.
#pragma once

namespace engine {

class SystemCallFrames {
 public:
  virtual ~SystemCallFrames() = default;
  virtual void enter() = 0;
  virtual void leave() = 0;
};

// One set of frames per process; null (the default) means no frame at all.
void installSystemCallFrames(SystemCallFrames* frames);
namespace detail {
// Read around every call into the system, so a plain load, not a function call.
inline SystemCallFrames* installedFrames = nullptr;
}  // namespace detail
inline SystemCallFrames* installedSystemCallFrames() { return detail::installedFrames; }

// Scope of one call into the system. Nested calls get nested frames.
class SystemCall {
 public:
  SystemCall() : frames_(installedSystemCallFrames()) {
    if (frames_ != nullptr) frames_->enter();
  }
  ~SystemCall() {
    if (frames_ != nullptr) frames_->leave();
  }
  SystemCall(const SystemCall&) = delete;
  SystemCall& operator=(const SystemCall&) = delete;

 private:
  SystemCallFrames* frames_;
};

}  // namespace engine
