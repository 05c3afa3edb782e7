// The implementations of the analytics bridge.
//
// AndroidBridge calls one static method of "com.vrk.analytics.EventGenerator" per event over JNI.
// StartApp (at the manager's load and at every resume) looks the class up and keeps it as
// `eventGenerator`, a global reference shared by the process; a new lookup releases the one it
// replaces, so pause/resume cycles hold one reference, and a failed lookup keeps the earlier one.
// Before any successful StartApp events are dropped silently (apart from the debug lines). A
// failure is logged as an exception under "Tallimo: "; the event is lost, nothing is retried.
//
// The other platforms send nothing and only write the debug lines, "Call TAG. ..." in the
// Android shapes: iOS, UWP and Mock every operation; macOS (straight to the platform log) and tvOS
// (through the logger) the start, the pause, the fixed-form events and LogEvent with a payload.
#pragma once

#include <string>
#include <string_view>

#include "analytics/bridge/INativeBridge.h"
#include "engine/core/Java.h"

namespace analytics {

// The debug lines of every bridge, in the Android shapes with the platform's tag.
class LineBridge : public INativeBridge {
 public:
  enum class Coverage { Every, FixedForms };  // what a log-only platform writes
  enum class Sink { Logger, Console };

  LineBridge(std::string tag, Coverage coverage, Sink sink) : tag_(std::move(tag)), coverage_(coverage), sink_(sink) {}

  void StartApp() override { Line("StartApp"); }
  void PauseApp() override { Line("PauseApp"); }
  void StartScene(int32_t sceneID, const std::string& sceneName) override;
  void ButtonClick(const std::string& buttonName) override;
  void GameOver(const std::string& mode) override;
  void LootAppend(const std::string& name, int32_t volume) override;
  void LootConsume(const std::string& name, int32_t volume, const std::string& target) override;
  void StartLevel(const std::string& name, const std::string& mode) override;
  void LevelWin(const std::string& name, const std::string& mode) override;
  void LevelLose(const std::string& name, const std::string& mode) override;
  void LogEvent(const std::string& logEventName) override;
  void LogEvent(const std::string& logEventName, const EventData& data) override;
  void LogTimedEvent(const std::string& timedEventName) override;
  void LogTimedEvent(const std::string& timedEventName, const EventData& data) override;
  void EndTimedEvent(const std::string& timedEventName) override;
  void SetCustomData(const EventData& data) override;

 protected:
  void Line(std::string_view text) const;          // "Call TAG. " + text, while DebugMode is on
  void FreeFormLine(std::string_view text) const;  // the same, unless the platform writes fixed forms only

 private:
  std::string tag_;
  Coverage coverage_;
  Sink sink_;
};

class iOSBridge final : public LineBridge {
 public:
  iOSBridge() : LineBridge("iOS", Coverage::Every, Sink::Logger) {}
};
class UWPBridge final : public LineBridge {
 public:
  UWPBridge() : LineBridge("UWP", Coverage::Every, Sink::Logger) {}
};
class MockBridge final : public LineBridge {
 public:
  MockBridge() : LineBridge("Mock", Coverage::Every, Sink::Logger) {}
};
class MacBridge final : public LineBridge {
 public:
  MacBridge() : LineBridge("macOS", Coverage::FixedForms, Sink::Console) {}
};
class tvOSBridge final : public LineBridge {
 public:
  tvOSBridge() : LineBridge("tvOS", Coverage::FixedForms, Sink::Logger) {}
};

class AndroidBridge final : public LineBridge {
 public:
  static constexpr const char* kGeneratorClass = "com.vrk.analytics.EventGenerator";

  // `className`: the library's class; another name stands in for a device without it.
  explicit AndroidBridge(std::string className = kGeneratorClass)
      : LineBridge("Android", Coverage::Every, Sink::Logger), className_(std::move(className)) {}

  void StartApp() override;
  void StartScene(int32_t sceneID, const std::string& sceneName) override;
  void ButtonClick(const std::string& buttonName) override;
  void GameOver(const std::string& mode) override;
  void LootAppend(const std::string& name, int32_t volume) override;
  void LootConsume(const std::string& name, int32_t volume, const std::string& target) override;
  void StartLevel(const std::string& name, const std::string& mode) override;
  void LevelWin(const std::string& name, const std::string& mode) override;
  void LevelLose(const std::string& name, const std::string& mode) override;
  void LogEvent(const std::string& logEventName) override;
  void LogEvent(const std::string& logEventName, const EventData& data) override;
  void LogTimedEvent(const std::string& timedEventName) override;
  void LogTimedEvent(const std::string& timedEventName, const EventData& data) override;
  void EndTimedEvent(const std::string& timedEventName) override;
  void SetCustomData(const EventData& data) override;

  // The process-wide class reference; empty until a StartApp succeeded.
  static engine::java::Class& eventGenerator();
  // Back to unconnected (the reference released): a fresh start in a process that ran before.
  static void Disconnect() { eventGenerator() = {}; }

 private:
  // The call when connected; a failure is logged and the event is lost.
  void Send(const char* method, const char* signature, std::vector<engine::java::Value> args) const;

  std::string className_;
};

}  // namespace analytics
