// The analytics facade: one process-wide operation per event, each forwarded to the one
// implementation, built on first use. A resume is reported to the implementation as a new start.
//
//   NativeBridge::Select(kind)    which implementation the first use builds (--native: Mock on
//                                 the desktop, Android over the Java VM); selecting another kind
//                                 later replaces it (a later run in the same process, as in tests);
//                                 it and Install, Selected, nativeBridge come from engine::NativeFacade
#pragma once

#include <memory>

#include "analytics/bridge/INativeBridge.h"
#include "engine/core/NativeFacade.h"

namespace analytics {

using engine::NativeKind;

std::unique_ptr<INativeBridge> MakeBridge(NativeKind kind);

class NativeBridge : public engine::NativeFacade<INativeBridge, &MakeBridge> {
 public:
  static void SetDebugMode(bool debugMode) { nativeBridge().DebugMode = debugMode; }
  static void StartApp() { nativeBridge().StartApp(); }
  static void PauseApp() { nativeBridge().PauseApp(); }
  static void ResumeApp() { nativeBridge().StartApp(); }
  static void StartScene(int32_t sceneID, const std::string& sceneName) { nativeBridge().StartScene(sceneID, sceneName); }
  static void ButtonClick(const std::string& buttonName) { nativeBridge().ButtonClick(buttonName); }
  static void GameOver(const std::string& mode) { nativeBridge().GameOver(mode); }
  static void LootAppend(const std::string& name, int32_t volume) { nativeBridge().LootAppend(name, volume); }
  static void LootConsume(const std::string& name, int32_t volume, const std::string& target) {
    nativeBridge().LootConsume(name, volume, target);
  }
  static void StartLevel(const std::string& name, const std::string& mode) { nativeBridge().StartLevel(name, mode); }
  static void LevelWin(const std::string& name, const std::string& mode) { nativeBridge().LevelWin(name, mode); }
  static void LevelLose(const std::string& name, const std::string& mode) { nativeBridge().LevelLose(name, mode); }
  static void LogEvent(const std::string& logEventName) { nativeBridge().LogEvent(logEventName); }
  static void LogEvent(const std::string& logEventName, const EventData& data) { nativeBridge().LogEvent(logEventName, data); }
  static void LogTimedEvent(const std::string& timedEventName) { nativeBridge().LogTimedEvent(timedEventName); }
  static void LogTimedEvent(const std::string& timedEventName, const EventData& data) {
    nativeBridge().LogTimedEvent(timedEventName, data);
  }
  static void EndTimedEvent(const std::string& timedEventName) { nativeBridge().EndTimedEvent(timedEventName); }
  static void SetCustomData(const EventData& data) { nativeBridge().SetCustomData(data); }
};

}  // namespace analytics
