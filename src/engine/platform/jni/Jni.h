// The JNI side of engine/core/Java.h, for the JNI layer itself and for the tests and benchmarks that
// need the raw interface. Nothing above engine/platform includes this header.
//
//   CurrentEnv()           the calling thread's JNIEnv (starts the VM, attaches the thread)
//   ThrowIfPending(env, c) a pending Java exception becomes a JavaException (text and stack captured,
//                          the exception cleared); `context` names the call in the text
//   LocalRef<T>            deletes a local reference when it goes out of scope
//   ToJava / FromJava      texts as UTF-16 Java strings (a new local reference) and back
//   SetVmOutputHook(fn)    before the VM starts: where the VM prints (its warnings among it)
#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace engine::jni {

JNIEnv* CurrentEnv();
JavaVM* Vm();  // null until the VM started

void ThrowIfPending(JNIEnv* env, std::string_view context);

template <class T>
class LocalRef {
 public:
  LocalRef() = default;
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() { Reset(); }
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRef& operator=(LocalRef&& other) noexcept {
    if (this != &other) {
      Reset();
      env_ = other.env_;
      ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }
  T release() { return std::exchange(ref_, nullptr); }
  void Reset() {
    if (ref_) env_->DeleteLocalRef(ref_);
    ref_ = nullptr;
  }

 private:
  JNIEnv* env_ = nullptr;
  T ref_ = nullptr;
};

// Throws JavaException for text that is not UTF-8 or when Java cannot make the string.
LocalRef<jstring> ToJava(JNIEnv* env, std::string_view utf8);
// A null string reads as the empty text.
std::string FromJava(JNIEnv* env, jstring text);

using VmOutputHook = jint(JNICALL*)(FILE* stream, const char* format, va_list args);
void SetVmOutputHook(VmOutputHook hook);

// java.util.HashMap's class (a global reference) and the two methods a payload needs; valid once
// the VM has started.
struct HashMapApi {
  jclass type = nullptr;
  jmethodID init = nullptr;
  jmethodID put = nullptr;
};
const HashMapApi& HashMap();

}  // namespace engine::jni
