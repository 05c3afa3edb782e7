// The stand-in libraries' test controls (isopaint.standin.Control) from C++.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Java.h"

namespace jnitest {

struct Call {
  std::string method;
  std::string args;  // compact JSON array
  bool operator==(const Call&) const = default;
};

inline void PrintTo(const Call& c, std::ostream* os) { *os << c.method << c.args; }

inline const engine::java::Class& Control() {
  static const engine::java::Class control = engine::java::Class::Find("isopaint.standin.Control");
  return control;
}

// Settings back to the jar's, no calls recorded, every library in its first state.
inline void ResetStandIns() { Control().CallStatic("reset", "()V"); }
// The same under the settings as they are now (after SetStandIn).
inline void RestartStandIns() { Control().CallStatic("restart", "()V"); }
inline void ClearCalls() { Control().CallStatic("clearCalls", "()V"); }
inline void SetStandIn(const std::string& key, const std::string& value) {
  Control().CallStatic("set", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}

// "events" or "analytics".
inline std::vector<Call> RecordedCalls(const std::string& library) {
  const std::string json = std::get<std::string>(Control().CallStatic("calls", "(Ljava/lang/String;)Ljava/lang/String;", {library}));
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  std::vector<Call> calls;
  if (!doc.IsArray()) return {{"(not an array)", json}};
  for (const auto& c : doc.GetArray()) {
    rapidjson::StringBuffer args;
    rapidjson::Writer<rapidjson::StringBuffer> writer(args);
    c["args"].Accept(writer);
    calls.push_back({c["method"].GetString(), args.GetString()});
  }
  return calls;
}

// Polls until `done` holds or five seconds pass; whether it held.
inline bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace jnitest
