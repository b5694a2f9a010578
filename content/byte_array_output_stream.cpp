// The byte-array output stream's table and operations.
#include "content/byte_array_output_stream.h"

#include "platform/java/java_call.h"

namespace java::io {

using jni_bridge::JavaCall;

// Creates a Java ByteArrayOutputStream and reads back what Java code has written to it. The
// constructor makes the object, and the other methods call it through the held local reference, so
// they must run before Dispose and within the same native call.
jni_bridge::JavaClass ByteArrayOutputStream::_jcByteArrayOutputStream{"_jcByteArrayOutputStream",
                                                                      "java/io/ByteArrayOutputStream"};

namespace {

using S = ByteArrayOutputStream;

constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::constructor(S::_jmConstructor, "()V"),
    jni_bridge::method(S::_jmClose, "close", "()V"),
    jni_bridge::method(S::_jmSize, "size", "()I"),
    jni_bridge::method(S::_jmToByteArray, "toByteArray", "()[B"),
};

}  // namespace

void ByteArrayOutputStream::JNIFind() {
  _jcByteArrayOutputStream.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch);
}

ByteArrayOutputStream::ByteArrayOutputStream() {
  JNIFind();
  _instance = JavaCall::onConstructor(_jcByteArrayOutputStream, _jmConstructor)
                  .allocateAndConstruct("Failed to allocate ByteArrayOutputStream");
}

void ByteArrayOutputStream::close() {
  JNIFind();
  // Closing this kind of stream has no effect in Java, so size and toByteArray still work
  // afterwards.
  JavaCall::onInstance(GetInstance(), _jmClose).run();
}

int ByteArrayOutputStream::size() const {
  JNIFind();
  return JavaCall::onInstance(GetInstance(), _jmSize).answer(0);
}

std::optional<std::vector<uint8_t>> ByteArrayOutputStream::toByteArray() const {
  JNIFind();
  // An empty optional means no array was obtained; a stream without bytes gives an empty vector
  // instead.
  return JavaCall::onInstance(GetInstance(), _jmToByteArray)
      .nullAnswerLogs("Failed to get byte array")
      .answer<std::optional<jni_bridge::Bytes>>(std::nullopt);
}

}  // namespace java::io
