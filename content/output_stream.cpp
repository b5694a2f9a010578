// The output stream's table and operations; its look-up has no exception guard.
#include "content/output_stream.h"

#include "platform/java/java_call.h"

namespace Java::IO {

using jni_bridge::JavaCall;

// Sends bytes to a Java stream and closes it, running the look-up before each call so that the
// identifiers are ready.
jni_bridge::JavaClass OutputStream::_jcOutputStream{"_jcOutputStream", "java/io/OutputStream"};

namespace {

// Java's write is overloaded; "([B)V" picks the form that takes a whole byte array, not a single
// int.
constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::method(OutputStream::_jmClose, "close", "()V"),
    jni_bridge::method(OutputStream::_jmWrite, "write", "([B)V"),
};

}  // namespace

void OutputStream::JNIFind() { _jcOutputStream.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::None); }

// Passes the whole vector in one call and reports no result, so a caller learns nothing here about
// a failed write.
void OutputStream::write(const std::vector<uint8_t>& bytes) {
  JNIFind();
  JavaCall::onInstance(GetInstance(), _jmWrite).run(bytes);
}

void OutputStream::close() {
  JNIFind();
  JavaCall::onInstance(GetInstance(), _jmClose).run();
}

}  // namespace Java::IO
