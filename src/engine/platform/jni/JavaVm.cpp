// The one Java VM of the process: started at the first use, never destroyed (a VM cannot be created
// again in the same process, and threads of the Java libraries may still run while the process ends).
// libjvm is opened with dlopen at that first use, so a run that never needs Java never loads it.

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "engine/core/DataFolders.h"
#include "engine/core/Java.h"
#include "engine/platform/jni/Jni.h"
#include "engine/platform/jni/JniText.h"

#ifndef ISOPAINT_LIBJVM
#error "ISOPAINT_LIBJVM must name libjvm.so (set by the build)"
#endif

namespace engine {
namespace jni {

namespace {

constexpr const char* kJarName = "isopaint-native.jar";
constexpr const char* kMessagesClass = "isopaint/jni/Messages";
constexpr jsize kMaxNameUnits = 256;
constexpr jsize kMaxTextUnits = 1 << 20;

struct Throwables {
  jclass throwable = nullptr;
  jmethodID toString = nullptr;
  jmethodID getStackTrace = nullptr;
  jclass element = nullptr;
  jmethodID elementToString = nullptr;
};

// Leaked on purpose: Java threads may call into it while static destructors run at exit.
struct VmState {
  std::mutex mutex;  // start-up and configuration
  java::VmOptions options;
  VmOutputHook hook = nullptr;
  std::atomic<JavaVM*> vm{nullptr};
  std::string permanentFailure;  // set when JNI_CreateJavaVM itself failed: never retried
  std::string classPath;
  HashMapApi hashMap;
  Throwables throwables;

  std::mutex sinkMutex;
  java::MessageSink sink;
  std::atomic<uint64_t> dropped{0};
};

VmState& State() {
  static VmState* state = new VmState;
  return *state;
}

// Detaches, when it ends, a thread that this layer attached.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread tAttached;

std::string DefaultClassPath() {
  const std::filesystem::path binary = RunningBinaryPath();
  return binary.empty() ? std::string(kJarName) : (binary.parent_path() / kJarName).string();
}

jclass GlobalClass(JNIEnv* env, const char* name) {
  LocalRef<jclass> local(env, env->FindClass(name));
  ThrowIfPending(env, std::string("FindClass ") + name);
  auto* global = static_cast<jclass>(env->NewGlobalRef(local.get()));
  if (!global) throw JavaException(std::string("no global reference for ") + name);
  return global;
}

jmethodID Method(JNIEnv* env, jclass type, const char* name, const char* signature) {
  jmethodID id = env->GetMethodID(type, name, signature);
  ThrowIfPending(env, std::string("GetMethodID ") + name);
  return id;
}

void JNICALL NativeSend(JNIEnv* env, jclass, jstring object, jstring handler, jstring text) {
  VmState& s = State();
  // Nothing may be thrown back through Java; whatever goes wrong drops the message.
  try {
    const jsize objectUnits = object ? env->GetStringLength(object) : 0;
    const jsize handlerUnits = handler ? env->GetStringLength(handler) : 0;
    const jsize textUnits = text ? env->GetStringLength(text) : 0;
    if (objectUnits > kMaxNameUnits || handlerUnits > kMaxNameUnits || textUnits > kMaxTextUnits) {
      ++s.dropped;
      return;
    }
    std::string o = FromJava(env, object), h = FromJava(env, handler), t = FromJava(env, text);
    std::lock_guard lock(s.sinkMutex);
    if (!s.sink) {
      ++s.dropped;
      return;
    }
    s.sink(std::move(o), std::move(h), std::move(t));
  } catch (...) {
    if (env->ExceptionCheck()) env->ExceptionClear();
    ++s.dropped;
  }
}

// Called with the state's mutex held. Throws on failure.
JavaVM* Start(VmState& s) {
  if (!s.permanentFailure.empty()) throw JavaException(s.permanentFailure);
  const std::string classPath = s.options.classPath.empty() ? DefaultClassPath() : s.options.classPath;
  std::error_code ec;
  // Checked first: a VM started without its jar would keep the wrong class path for good.
  if (!std::filesystem::is_regular_file(classPath, ec))
    throw JavaException("the Java VM cannot start: no stand-in library at " + classPath);

  void* library = dlopen(ISOPAINT_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
  if (!library) throw JavaException(std::string("the Java VM cannot start: ") + dlerror());
  using CreateVm = jint (*)(JavaVM**, void**, void*);
  auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
  if (!create) throw JavaException("the Java VM cannot start: no JNI_CreateJavaVM in " ISOPAINT_LIBJVM);

  std::vector<std::string> texts = {
      "-Djava.class.path=" + classPath,
      "-Xrs",                    // the game keeps SIGINT and SIGTERM; the VM installs no handlers for them
      "-XX:+UseSerialGC",        // one small heap, no GC threads per core
      "-XX:TieredStopAtLevel=1", // quick compiles only: the calls are short
      "-Xmx64m",
  };
  texts.insert(texts.end(), s.options.options.begin(), s.options.options.end());
  std::vector<JavaVMOption> options;
  for (auto& t : texts) options.push_back({t.data(), nullptr});
  if (s.hook) options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(s.hook)});

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (const jint code = create(&vm, reinterpret_cast<void**>(&env), &args); code != JNI_OK) {
    s.permanentFailure = "the Java VM cannot start: JNI_CreateJavaVM returned " + std::to_string(code);
    throw JavaException(s.permanentFailure);
  }

  try {
    s.throwables.throwable = GlobalClass(env, "java/lang/Throwable");
    s.throwables.toString = Method(env, s.throwables.throwable, "toString", "()Ljava/lang/String;");
    s.throwables.getStackTrace = Method(env, s.throwables.throwable, "getStackTrace", "()[Ljava/lang/StackTraceElement;");
    s.throwables.element = GlobalClass(env, "java/lang/StackTraceElement");
    s.throwables.elementToString = Method(env, s.throwables.element, "toString", "()Ljava/lang/String;");
    s.hashMap.type = GlobalClass(env, "java/util/HashMap");
    s.hashMap.init = Method(env, s.hashMap.type, "<init>", "()V");
    s.hashMap.put = Method(env, s.hashMap.type, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");

    LocalRef<jclass> messages(env, env->FindClass(kMessagesClass));
    ThrowIfPending(env, std::string("FindClass ") + kMessagesClass);
    JNINativeMethod send{const_cast<char*>("send"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&NativeSend)};
    env->RegisterNatives(messages.get(), &send, 1);
    ThrowIfPending(env, "RegisterNatives isopaint.jni.Messages.send");
  } catch (const JavaException& e) {
    // The VM is up but unusable for us, and it cannot be made again.
    s.permanentFailure = std::string("the Java VM started without its bridge classes: ") + e.what();
    throw JavaException(s.permanentFailure, e.stackTrace());
  }
  s.classPath = classPath;
  s.vm = vm;
  return vm;
}

}  // namespace

JavaVM* Vm() { return State().vm.load(); }

JNIEnv* CurrentEnv() {
  VmState& s = State();
  JavaVM* vm = s.vm.load();
  if (!vm) {
    std::lock_guard lock(s.mutex);
    vm = s.vm.load();
    if (!vm) vm = Start(s);
  }
  JNIEnv* env = nullptr;
  const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) throw JavaException("GetEnv failed with " + std::to_string(got));
  // A daemon: a thread of ours that stays attached never keeps the VM (or the process) alive.
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    throw JavaException("this thread cannot attach to the Java VM");
  tAttached.vm = vm;
  return env;
}

void ThrowIfPending(JNIEnv* env, std::string_view context) {
  if (!env->ExceptionCheck()) return;
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  const Throwables& t = State().throwables;
  std::string text, stack;
  if (t.toString) {
    LocalRef<jstring> described(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), t.toString)));
    if (env->ExceptionCheck()) env->ExceptionClear();
    else text = FromJava(env, described.get());
    LocalRef<jobjectArray> frames(env, static_cast<jobjectArray>(env->CallObjectMethod(thrown.get(), t.getStackTrace)));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (frames) {
      const jsize count = env->GetArrayLength(frames.get());
      for (jsize i = 0; i < count && i < 64; ++i) {
        LocalRef<jobject> frame(env, env->GetObjectArrayElement(frames.get(), i));
        if (env->ExceptionCheck()) {
          env->ExceptionClear();
          break;
        }
        LocalRef<jstring> line(env, static_cast<jstring>(env->CallObjectMethod(frame.get(), t.elementToString)));
        if (env->ExceptionCheck()) {
          env->ExceptionClear();
          break;
        }
        stack += (stack.empty() ? "at " : "\nat ") + FromJava(env, line.get());
      }
    }
  }
  if (text.empty()) text = "a Java exception whose text cannot be read";
  throw JavaException(text + " (in " + std::string(context) + ")", std::move(stack));
}

LocalRef<jstring> ToJava(JNIEnv* env, std::string_view utf8) {
  thread_local std::u16string buffer;  // reused: most texts are short and many
  const std::u16string* units = &buffer;
  if (!Utf8ToUtf16(utf8, buffer)) throw JavaException("a text is not valid UTF-8 and cannot become a Java string");
  if (units->size() > static_cast<std::size_t>(INT32_MAX)) throw JavaException("a text is too long for a Java string");
  LocalRef<jstring> out(env, env->NewString(reinterpret_cast<const jchar*>(units->data()), static_cast<jsize>(units->size())));
  ThrowIfPending(env, "NewString");
  if (!out) throw JavaException("NewString returned null");
  return out;
}

std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  ThrowIfPending(env, "GetStringChars");
  if (!chars) throw JavaException("GetStringChars returned null");
  std::string out = Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)));
  env->ReleaseStringChars(text, chars);
  return out;
}

void SetVmOutputHook(VmOutputHook hook) {
  VmState& s = State();
  std::lock_guard lock(s.mutex);
  s.hook = hook;
}

const HashMapApi& HashMap() { return State().hashMap; }

}  // namespace jni

namespace java {

bool Configure(VmOptions options) {
  auto& s = jni::State();
  std::lock_guard lock(s.mutex);
  if (s.vm.load()) return false;
  s.options = std::move(options);
  return true;
}

bool Started() { return jni::State().vm.load() != nullptr; }

std::string ClassPath() {
  auto& s = jni::State();
  std::lock_guard lock(s.mutex);
  if (s.vm.load()) return s.classPath;
  return s.options.classPath.empty() ? jni::DefaultClassPath() : s.options.classPath;
}

void SetMessageSink(MessageSink sink) {
  auto& s = jni::State();
  MessageSink old;
  {
    std::lock_guard lock(s.sinkMutex);
    old.swap(s.sink);
    s.sink = std::move(sink);
  }
  // `old` (and what it captured) goes here, outside the lock.
}

uint64_t DroppedMessages() { return jni::State().dropped.load(); }

}  // namespace java
}  // namespace engine
