// The seam between the analytics event manager and the device's analytics library: one operation
// per event, none with a result. Every operation returns normally whatever the native side does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace analytics {

// An event's payload, text to text, in the order its keys were added.
using EventData = std::vector<std::pair<std::string, std::string>>;

// The payload as the debug lines show it: {"k": "v", "k2": "v2"}, one line, in the payload's order,
// with the escapes for quote, backslash and control characters.
std::string DataJson(const EventData& data);

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  bool DebugMode = false;

  virtual void StartApp() = 0;
  virtual void PauseApp() = 0;
  virtual void StartScene(int32_t sceneID, const std::string& sceneName) = 0;
  virtual void ButtonClick(const std::string& buttonName) = 0;
  virtual void GameOver(const std::string& mode) = 0;
  virtual void LootAppend(const std::string& name, int32_t volume) = 0;
  virtual void LootConsume(const std::string& name, int32_t volume, const std::string& target) = 0;
  virtual void StartLevel(const std::string& name, const std::string& mode) = 0;
  virtual void LevelWin(const std::string& name, const std::string& mode) = 0;
  virtual void LevelLose(const std::string& name, const std::string& mode) = 0;
  virtual void LogEvent(const std::string& logEventName) = 0;
  virtual void LogEvent(const std::string& logEventName, const EventData& data) = 0;
  virtual void LogTimedEvent(const std::string& timedEventName) = 0;
  virtual void LogTimedEvent(const std::string& timedEventName, const EventData& data) = 0;
  virtual void EndTimedEvent(const std::string& timedEventName) = 0;
  virtual void SetCustomData(const EventData& data) = 0;
};

}  // namespace analytics
