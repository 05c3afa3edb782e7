#include "JvmProbe.h"

#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <stdexcept>

#include "engine/core/Java.h"
#include "engine/platform/jni/Jni.h"

namespace jnitest {

namespace {

std::mutex gOutputMutex;
std::string gPending;
std::vector<std::string> gWarnings;

jint JNICALL CaptureVmOutput(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char buffer[4096];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (n < 0) return n;
  std::lock_guard lock(gOutputMutex);
  gPending.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
  for (auto eol = gPending.find('\n'); eol != std::string::npos; eol = gPending.find('\n')) {
    std::string line = gPending.substr(0, eol);
    gPending.erase(0, eol + 1);
    if (line.find("WARNING") != std::string::npos) gWarnings.push_back(line);
  }
  std::fputs(buffer, stream);  // still shown, as the VM would have
  return n;
}

constexpr jlong kCountedTag = 0x15097a17;

struct Counting {
  long count = 0;
};

jvmtiIterationControl JNICALL CountJniGlobal(jvmtiHeapRootKind kind, jlong, jlong, jlong* tag, void* counting) {
  if (kind == JVMTI_HEAP_ROOT_JNI_GLOBAL && tag && *tag == kCountedTag) ++static_cast<Counting*>(counting)->count;
  return JVMTI_ITERATION_IGNORE;  // roots only: nothing below them is of interest
}

}  // namespace

void PrepareVm() {
  engine::jni::SetVmOutputHook(&CaptureVmOutput);
  engine::java::Configure({ISOPAINT_NATIVE_JAR, {"-Xcheck:jni"}});
}

std::vector<std::string> VmWarnings() {
  std::lock_guard lock(gOutputMutex);
  return gWarnings;
}

// Only the references to that one class: the VM makes and drops global references of its own at
// any time (a JIT compilation in flight holds one on the class loader of the method it compiles),
// so a count of them all moves under load whatever the code under test does.
long GlobalReferencesTo(const std::string& dottedClassName) {
  JNIEnv* env = engine::jni::CurrentEnv();  // the VM is up
  std::string slashed = dottedClassName;
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass local = env->FindClass(slashed.c_str());
  if (!local) {
    env->ExceptionClear();
    throw std::runtime_error("no class " + dottedClassName);
  }
  JavaVM* vm = engine::jni::Vm();
  jvmtiEnv* jvmti = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) throw std::runtime_error("no JVMTI");
  jvmtiCapabilities caps{};
  caps.can_tag_objects = 1;
  if (jvmti->AddCapabilities(&caps) != JVMTI_ERROR_NONE) throw std::runtime_error("JVMTI: no can_tag_objects");
  // Tags belong to this environment alone, and it goes at the end of the count.
  if (jvmti->SetTag(local, kCountedTag) != JVMTI_ERROR_NONE) throw std::runtime_error("JVMTI: SetTag failed");
  Counting counting;
  const jvmtiError iterated = jvmti->IterateOverReachableObjects(&CountJniGlobal, nullptr, nullptr, &counting);
  jvmti->DisposeEnvironment();
  env->DeleteLocalRef(local);
  if (iterated != JVMTI_ERROR_NONE) throw std::runtime_error("JVMTI: IterateOverReachableObjects failed");
  return counting.count;
}

}  // namespace jnitest
