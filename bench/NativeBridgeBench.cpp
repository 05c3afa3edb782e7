// The Android ads bridge over the Java VM against a bare JNI call of the same Java method: one
// IsInterstitialReady, and one Share with five parameters. The bare side is what a hand-written call
// does (class and method looked up once, modified-UTF-8 strings, no checks beyond the exception),
// so the ratio is what the bridge's checking, conversions and logging seam cost.
#include <benchmark/benchmark.h>

#include <string>

#include "ads/bridge/AndroidBridge.h"
#include "engine/core/Java.h"
#include "engine/platform/jni/Jni.h"

namespace {

const ads::ShareParameters kFive = {{"text", "I painted level 12"}, {"title", "isopaint"}, {"url", "https://isopaint.example"},
                                    {"image", "screenshot.png"}, {"tag", "puzzle"}};

JNIEnv* Env() {
  static const bool configured = engine::java::Configure({ISOPAINT_NATIVE_JAR, {}});
  (void)configured;
  return engine::jni::CurrentEnv();
}

struct Bare {
  JNIEnv* env = Env();
  jclass events = nullptr;
  jmethodID isReady = nullptr, share = nullptr;
  Bare() {
    jclass local = env->FindClass("com/vrk/events/Event");
    events = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    isReady = env->GetStaticMethodID(events, "isInterstitialReady", "()Z");
    share = env->GetStaticMethodID(events, "share", "(Ljava/lang/String;Ljava/util/HashMap;)V");
  }
};

void IsInterstitialReady_Bridge(benchmark::State& state) {
  Env();
  ads::AndroidBridge bridge;
  for (auto _ : state) benchmark::DoNotOptimize(bridge.IsInterstitialReady());
}
BENCHMARK(IsInterstitialReady_Bridge);

void IsInterstitialReady_BareJni(benchmark::State& state) {
  static Bare bare;
  JNIEnv* env = bare.env;
  for (auto _ : state) {
    benchmark::DoNotOptimize(env->CallStaticBooleanMethod(bare.events, bare.isReady));
    if (env->ExceptionCheck()) env->ExceptionClear();
  }
}
BENCHMARK(IsInterstitialReady_BareJni);

void Share5_Bridge(benchmark::State& state) {
  Env();
  ads::AndroidBridge bridge;
  for (auto _ : state) bridge.Share("vk", kFive);
}
BENCHMARK(Share5_Bridge);

void Share5_BareJni(benchmark::State& state) {
  static Bare bare;
  JNIEnv* env = bare.env;
  const engine::jni::HashMapApi& map = engine::jni::HashMap();
  for (auto _ : state) {
    jobject m = env->NewObject(map.type, map.init);
    for (const auto& [key, value] : kFive) {
      jstring k = env->NewStringUTF(key.c_str());
      jstring v = env->NewStringUTF(value.c_str());
      jobject previous = env->CallObjectMethod(m, map.put, k, v);
      if (previous) env->DeleteLocalRef(previous);
      env->DeleteLocalRef(k);
      env->DeleteLocalRef(v);
    }
    jstring network = env->NewStringUTF("vk");
    env->CallStaticVoidMethod(bare.events, bare.share, network, m);
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(network);
    env->DeleteLocalRef(m);
  }
}
BENCHMARK(Share5_BareJni);

}  // namespace
