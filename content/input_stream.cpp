// The input stream's table and operations; its look-up has no exception guard.
#include "content/input_stream.h"

#include "platform/java/java_call.h"

namespace Java::IO {

using jni_bridge::JavaCall;

// Reads from and closes a Java InputStream, looking up its methods before each call.
jni_bridge::JavaClass InputStream::_jcInputStream{"_jcInputStream", "java/io/InputStream"};

namespace {

constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::method(InputStream::_jmClose, "close", "()V"),
    jni_bridge::method(InputStream::_jmRead, "read", "([B)I"),
};

}  // namespace

void InputStream::JNIFind() { _jcInputStream.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::None); }

int InputStream::read(std::vector<uint8_t>& bytes) {
  JNIFind();
  // Java answers -1 at the end of the stream, the same value as the fallback here. With a
  // 4096-byte buffer and an answer of 100, only the first 100 bytes are new.
  return JavaCall::onInstance(GetInstance(), _jmRead).answer(-1, jni_bridge::BytesToFill{bytes});
}

void InputStream::close() {
  JNIFind();
  JavaCall::onInstance(GetInstance(), _jmClose).run();
}

}  // namespace Java::IO
