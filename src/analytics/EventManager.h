// Tallimo::EventManager: the analytics module. Its event operations are process-wide (called on
// the class, with or without a manager); the component on the object "Tallimo" (made by the
// start-up loader from the resource "CustomCode/EventManager") loads once the configuration files
// are parsed, becomes `Instance`, survives scene changes and connects the native bridge.
//
//   StartScene, StartLevel, LevelWin, LevelLose, LootAppend, LootConsume, ButtonClick, GameOver
//                     fixed-form events: bridge call, log line ("StartLevel, nameLevel=3, mode=level"),
//                     notification on Instance
//   LogEvent, LogTimedEvent (each with or without a payload), EndTimedEvent
//                     the name checked (empty: an "ERROR ..." line, dropped), a payload checked
//                     (missing: an "ERROR Data is null ..." line, dropped; a reserved key: throws
//                     ReservedKeyError), a timed payload trimmed to its last 8 keys with a warning
//                     "Был удален эвент: KEY" for each key dropped
//   SetCustomData     the same checks and trim; an empty payload does nothing
//   GenerateEventsStart / GenerateEventsStop
//                     the loaded manager's random test events (0.3 s, then every 0.1 s, game time)
//   DrawDebugMenu()   the analytics debug menu (Menu.h), built on the first call; drawn by the
//                     loaded manager itself while its DebugMenu is on and no loader hosts it
//   CloseDebugMenu()  DebugMenu off (the loader's switch too) and the menu back to "Main" alone
//
// Before load every event is cached (the fixed forms too: the bridge is not connected yet, so they
// would be lost) and the custom data held; at load the cache is replayed in order, then the last
// custom data. The cache holds at most kCacheLimit events (the oldest dropped, one warning), and
// once start-up has finished with no manager to load (StartupFinished) it is dropped and nothing
// is cached any more. Scene and time-scale tracking run on the loaded manager only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "analytics/Menu.h"
#include "analytics/bridge/INativeBridge.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace analytics::Tallimo {

using EmptyEventHandler = engine::Event<>;

// A payload key that the native side keeps for itself; the caller's programming error.
class ReservedKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One event waiting for the load: a free-form event by its members, or a fixed-form one as its call.
struct CacheEntry {
  std::string name;
  std::optional<EventData> data;
  std::optional<std::string> timed;  // "start" or "stop" for timed events
  std::function<void()> fixedForm;   // set for the fixed-form events
};

class EventManager : public engine::Component {
 public:
  static constexpr std::size_t kCacheLimit = 1000;
  static constexpr std::size_t kMaxTimedKeys = 8;

  // Settings (overwritten from the cc values at load and every frame while the loader hosts it).
  bool DebugMode = false;
  bool DebugMenu = false;

  std::string currentLevel;
  float currentTimescale = 1;

  EmptyEventHandler StartSceneEvent, StartLevelEvent, LevelWinEvent, LevelLoseEvent, LootAppendEvent, LootConsumeEvent,
      ButtonClickEvent, GameOverEvent, LogEventEvent, LogTimedEventEvent, EndTimedEventEvent, NewSceneEvent, PauseEvent,
      ResumeEvent;

  // Pushed settings of the start-up loader.
  static inline bool customCodeEnable = false;
  static inline bool ccDebugMode = false;
  static inline bool ccDebugMenu = false;

  static EventManager* Instance();

  static void StartScene(std::int32_t sceneID, const std::string& sceneName);
  static void StartLevel(const std::string& nameLevel, const std::string& mode);
  static void LevelWin(const std::string& nameLevel, const std::string& mode);
  static void LevelLose(const std::string& nameLevel, const std::string& mode);
  static void LootAppend(const std::string& name, std::int32_t volume);
  static void LootConsume(const std::string& name, std::int32_t volume, const std::string& target);
  static void ButtonClick(const std::string& nameButton);
  static void GameOver(const std::string& mode);
  static void LogEvent(const std::string& logEventName);
  static void LogEvent(const std::string& logEventName, const EventData* data);  // null: missing
  static void LogEvent(const std::string& logEventName, const EventData& data) { LogEvent(logEventName, &data); }
  static void LogTimedEvent(const std::string& timedEventName);
  static void LogTimedEvent(const std::string& timedEventName, const EventData* data);
  static void LogTimedEvent(const std::string& timedEventName, const EventData& data) { LogTimedEvent(timedEventName, &data); }
  static void EndTimedEvent(const std::string& timedEventName);
  static void SetCustomData(const EventData* data);
  static void SetCustomData(const EventData& data) { SetCustomData(&data); }

  static void DrawDebugMenu();
  static void CloseDebugMenu();
  static const UI::Menu* debugMenu();  // none until the first drawing

  static void GenerateEventsStart();
  static void GenerateEventsStop();
  // The test event of that name (the generator's and the debug menu's); other names do nothing.
  static void TestEvent(const std::string& name);

  // Start-up has finished: with no manager alive to load, the cache is dropped and caching ends.
  static void StartupFinished();

  // What the dump shows.
  static bool loaded() { return Instance() != nullptr; }
  static std::size_t cacheSize();
  static bool isCaching();
  static bool generatorRunning();

  static void ResetProcessState();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnGUI() override;
  void OnApplicationPause(bool paused) override;

  // The scene check of every frame: StartScene and NewSceneEvent when the active scene's name is not
  // currentLevel. Reports that belong to a scene call it first, so the scene comes before them.
  void SetNewLevel();

 private:
  void LoadPlugin();
  void TakeMirrorValues();
  void ProcessTimescale();
  engine::Task GenerateEvents();

  bool counted_ = false;  // among the managers still waiting for their load
  engine::TaskHandle generator_;
};

}  // namespace analytics::Tallimo
