/*
 * Connects a run to its native bridges and disconnects it again. AttachNative selects the Android
 * or the mock bridges and installs callbacks that refer to the engine, which DetachNative has to
 * remove while the engine still exists. The commands registered here let a script queue a message
 * for a game object, and let the state dump show the calls recorded on the Java side.
 */
#include "app/NativeServices.h"

#include <rapidjson/document.h>

#include "ads/bridge/AndroidBridge.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"
#include "analytics/bridge/AnalyticsBridges.h"
#include "analytics/bridge/NativeBridge.h"
#include "app/Dump.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Java.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace app {

namespace {

constexpr const char* kControlClass = "isopaint.standin.Control";
// 1000 records a library, each a few hundred bytes at most in play; far above, the text is refused.
constexpr std::size_t kMaxRecordText = 8 << 20;

// Asks the selection made by AttachNative, because the dump callback has no access to the options.
bool UsesJvm() { return ads::NativeBridge::Selected() == ads::NativeKind::Android; }

// The stand-in's record of one library as a JSON array in `out`; false with `error` set when the
// record cannot be read or is not the array of calls it should be.
bool ReadCalls(const char* library, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator, std::string& error) {
  std::string text;
  try {
    const engine::java::Class control = engine::java::Class::Find(kControlClass);
    // std::get throws when the answer is not a string, so that case ends in the same error path as
    // a class or method that cannot be reached.
    text = std::get<std::string>(control.CallStatic("calls", "(Ljava/lang/String;)Ljava/lang/String;", {std::string(library)}));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (text.size() > kMaxRecordText) {
    error = std::string(library) + " calls: the record is larger than 8 MiB";
    return false;
  }
  rapidjson::Document doc(&allocator);
  // Iterative parsing keeps deeply nested text from exhausting the stack, and the encoding check
  // refuses text that is not valid UTF-8.
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsArray()) {
    error = std::string(library) + " calls: the record is not a JSON array";
    return false;
  }
  // One record of the wrong shape refuses the whole list, so readers of the dump can rely on both
  // members in each entry.
  for (const auto& call : doc.GetArray()) {
    if (!call.IsObject() || !call.HasMember("method") || !call["method"].IsString() || !call.HasMember("args") ||
        !call["args"].IsArray()) {
      error = std::string(library) + " calls: a record is not {\"method\", \"args\"}";
      return false;
    }
  }
  // `out` is written only here, after all the checks, so a failed read leaves it untouched.
  out.CopyFrom(doc, allocator);
  return true;
}

}  // namespace

void AttachNative(engine::Engine& engine, const Options& options) {
  const bool jvm = options.native == Options::Native::Jvm;
  ads::NativeBridge::Select(jvm ? ads::NativeKind::Android : ads::NativeKind::Mock);
  analytics::NativeBridge::Select(jvm ? analytics::NativeKind::Android : analytics::NativeKind::Mock);
  // The size is read anew on each request, so a resized window is noticed. 960 x 540 gives
  // "Landscape", 540 x 960 and a square give "Portrait"; without a positive size the orientation
  // keeps ScreenInfo's default.
  ads::SetScreenSource([&engine] {
    const engine::Input* input = engine::Input::Of(engine);
    const engine::Vec2 size = input ? input->screenSize() : engine::Vec2{};
    ads::ScreenInfo info;
    info.width = static_cast<int>(size.x);
    if (size.x > 0 && size.y > 0) info.orientation = size.x > size.y ? "Landscape" : "Portrait";
    return info;
  });
  if (!jvm) {
    engine::LogInfo("native: mock bridges (no native library)");
    return;
  }
  // The sink only queues: Engine::SendMessage takes a lock and returns.
  engine::java::SetMessageSink([&engine](std::string object, std::string handler, std::string text) {
    engine.SendMessage(std::move(object), std::move(handler), std::move(text));
  });
  try {
    // The result is dropped: the lookup is made just to find out now, inside the try, whether the
    // class can be reached.
    engine::java::Class::Find(analytics::AndroidBridge::kGeneratorClass);
    auto* android = dynamic_cast<ads::AndroidBridge*>(&ads::NativeBridge::nativeBridge());
    // Thrown to share the handler below. After a failure the Android selection and the message
    // sink stay in place, so the dump still reports "jvm".
    if (!android || !android->InitAndroidClass()) throw engine::JavaException(std::string("no ") + ads::AndroidBridge::kEventClass);
    engine::LogInfo("native: Android bridges over a Java VM with " + engine::java::ClassPath());
  } catch (const std::exception& e) {
    engine::LogError(std::string("native: the Java stand-ins cannot be reached; the bridges answer their defaults: ") + e.what());
  }
}

void DetachNative() {
  // Both callbacks hold the engine by reference; left installed, they could be called after it is
  // destroyed.
  engine::java::SetMessageSink({});
  ads::SetScreenSource({});
}

void RegisterNativeCommands() {
  // Two to three arguments, since TEXT may be left out. The words are copied into the returned
  // step, which runs later and cannot count on `args` still being there.
  ScriptCommands::Global().Add({"message", "message OBJECT HANDLER TEXT", 2, 3,
                                [](const ScriptArgs& args, std::string&) -> ScriptStep {
                                  std::string object = args[0], handler = args[1];
                                  std::string text = args.size() > 2 ? args[2] : std::string();
                                  return [=](ScriptContext& ctx) {
                                    ctx.engine.SendMessage(object, handler, text);
                                    return StepResult::Done;
                                  };
                                }});
  DumpProviders::Global().Add("native", [](engine::Engine&, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const bool jvm = UsesJvm();
    out.AddMember("bridge", rapidjson::StringRef(jvm ? "jvm" : "mock"), allocator);
    rapidjson::Value calls(rapidjson::kArrayType), analyticsCalls(rapidjson::kArrayType);
    std::string error;
    if (jvm && engine::java::Started()) {
      // The second record is read only if the first succeeded, so `error` holds the first failure.
      // When "events" fails both lists are empty; when "analytics" fails the first list is kept.
      if (!ReadCalls("events", calls, allocator, error)) calls.SetArray();
      if (error.empty() && !ReadCalls("analytics", analyticsCalls, allocator, error)) analyticsCalls.SetArray();
    } else if (jvm) {
      error = "the Java VM is not running";
    }
    // AddMember moves the value into `out` and leaves `calls` null, so the lists must be complete
    // by now.
    out.AddMember("calls", calls, allocator);
    out.AddMember("analyticsCalls", analyticsCalls, allocator);
    out.AddMember("droppedMessages", rapidjson::Value(static_cast<uint64_t>(engine::java::DroppedMessages())), allocator);
    if (!error.empty()) out.AddMember("error", rapidjson::Value(error.c_str(), allocator), allocator);
  });
}

}  // namespace app
