// The Java VM, for the native bridges. One VM per process, started at the first use with the
// stand-in library on its class path; the code above the platform sees no JNI type.
//
//   java::Class events = java::Class::Find("com.vrk.events.Event");     // throws JavaException
//   bool ready = std::get<bool>(events.CallStatic("isInterstitialReady", "()Z"));
//   events.CallStatic("share", "(Ljava/lang/String;Ljava/util/HashMap;)V",
//                     {std::string("vk"), java::StringMap{{"text", "hi"}}});
//
//   Configure(options)     before the first use: class path and extra VM options
//   Class::Find(name)      a class by its dotted name, held as a global reference while any copy lives
//   CallStatic(m, sig, a)  a static method by name and JNI signature; arguments are checked against the
//                          signature's parameters: Z bool, I int32_t, Ljava/lang/String; text (UTF-8),
//                          Ljava/util/HashMap; a StringMap (a new java.util.HashMap filled in order);
//                          the result is monostate (V), bool (Z), int32_t (I) or text (String; null
//                          reads as the empty text)
//   SetMessageSink(fn)     where isopaint.jni.Messages.send(object, handler, text) lands, on the Java
//                          thread that sent it: the sink must only queue (Engine::SendMessage does)
//
// Every failure is thrown as JavaException: the VM cannot start, the jar is missing, a class or
// method is not found, the Java side threw (its text and stack are captured, then cleared, so the
// next call works), an argument does not fit the signature or is not valid UTF-8. Texts cross as
// UTF-16, so NUL bytes and characters outside the BMP pass intact. Any thread may call; a thread the
// VM does not know is attached on first use and detached when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A failure of the Java side or of the way there; what() is one line ("java.lang.X: text").
class JavaException : public std::runtime_error {
 public:
  explicit JavaException(const std::string& text, std::string stackTrace = {})
      : std::runtime_error(text), stackTrace_(std::move(stackTrace)) {}
  // The Java stack, one "at ..." frame a line; empty when the failure did not come from Java.
  const std::string& stackTrace() const { return stackTrace_; }

 private:
  std::string stackTrace_;
};

namespace java {

// Filled into a java.util.HashMap in this order (a later equal key replaces the earlier value).
using StringMap = std::vector<std::pair<std::string, std::string>>;
using Value = std::variant<std::monostate, bool, int32_t, std::string, StringMap>;

struct VmOptions {
  std::string classPath;             // empty: "isopaint-native.jar" beside the running program
  std::vector<std::string> options;  // added after ours, e.g. "-Xcheck:jni"
};
// False (and nothing changes) once the VM has started.
bool Configure(VmOptions options);
bool Started();
// The jar the VM starts (or started) with.
std::string ClassPath();

namespace detail {
struct ClassHandle;
}

class Class {
 public:
  Class() = default;  // empty: no class
  static Class Find(std::string_view dottedName);

  bool valid() const { return handle_ != nullptr; }
  const std::string& name() const;

  Value CallStatic(std::string_view method, std::string_view signature, std::initializer_list<Value> args = {}) const;
  Value CallStatic(std::string_view method, std::string_view signature, const std::vector<Value>& args) const;

 private:
  std::shared_ptr<detail::ClassHandle> handle_;
};

using MessageSink = std::function<void(std::string objectName, std::string handler, std::string text)>;
// Replaces the sink; an empty one drops what arrives. Returns once no call of the old sink runs.
void SetMessageSink(MessageSink sink);
// Messages dropped for want of a sink or for being out of bounds (names over 256, texts over 1 MiB).
uint64_t DroppedMessages();

}  // namespace java
}  // namespace engine
