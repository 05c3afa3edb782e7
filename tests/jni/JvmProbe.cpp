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

jvmtiIterationControl JNICALL CountJniGlobal(jvmtiHeapRootKind kind, jlong, jlong, jlong*, void* count) {
  if (kind == JVMTI_HEAP_ROOT_JNI_GLOBAL) ++*static_cast<long*>(count);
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

long GlobalReferenceCount() {
  engine::jni::CurrentEnv();  // the VM is up
  JavaVM* vm = engine::jni::Vm();
  jvmtiEnv* jvmti = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) throw std::runtime_error("no JVMTI");
  jvmtiCapabilities caps{};
  caps.can_tag_objects = 1;
  if (jvmti->AddCapabilities(&caps) != JVMTI_ERROR_NONE) throw std::runtime_error("JVMTI: no can_tag_objects");
  long count = 0;
  if (jvmti->IterateOverReachableObjects(&CountJniGlobal, nullptr, nullptr, &count) != JVMTI_ERROR_NONE)
    throw std::runtime_error("JVMTI: IterateOverReachableObjects failed");
  jvmti->DisposeEnvironment();
  return count;
}

}  // namespace jnitest
