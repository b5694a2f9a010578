// Push and pop of the local frames around calls into the system.
#include "console/host/jni_local_frames.h"

namespace console::host {

void JniLocalFrames::enter() { env_->PushLocalFrame(Capacity); }

void JniLocalFrames::leave() { env_->PopLocalFrame(nullptr); }

}  // namespace console::host
