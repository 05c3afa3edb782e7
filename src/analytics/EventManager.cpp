/*
 * Routes analytics events to the native bridge, the log and the component's own event handlers.
 * Until a manager has loaded, calls are held in module-wide state; LoadPlugin then sets the
 * instance and replays them in order. Loading waits for the configuration to be parsed, and
 * StartupFinished ends the holding when no manager is waiting. After the load, Update watches the
 * scene and the time scale. The debug menu and the random generator send their test events through
 * the same operations the game uses.
 */
#include "analytics/EventManager.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "ads/ServiceRandom.h"
#include "analytics/bridge/AnalyticsLog.h"
#include "analytics/bridge/NativeBridge.h"
#include "config/QvParseJsonConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Gui.h"

namespace analytics::Tallimo {

namespace {

constexpr const char* kObjectName = "Tallimo";

// Belongs to the module rather than to one component, because events can arrive before a component
// has loaded. ResetProcessState puts a fresh one in its place.
struct ModuleState {
  engine::Weak<EventManager> instance;
  // Without a value until the first event is held; LoadPlugin takes the queue out, and
  // StartupFinished discards it.
  std::optional<std::deque<CacheEntry>> cachedLogEvents;
  // One slot, not a queue: a later SetCustomData replaces what an earlier one left.
  std::optional<EventData> custoData;
  // The first drop is reported at once, the total in LoadPlugin.
  std::size_t cacheDropped = 0;
  // Set by StartupFinished; only ResetProcessState clears it.
  bool cachingStopped = false;
  int waitingManagers = 0;  // components that have not reached their load yet
  std::unique_ptr<UI::Menu> menu;
};

// A function-local static is built on first use, so the static operations do not depend on the
// order in which other files' globals are initialised.
ModuleState& State() {
  static ModuleState state;
  return state;
}

const logging::QvLogger& Log() { return AnalyticsLog(); }

// True while no manager is loaded and start-up has not given up on one. Once cachingStopped is
// set, events go straight to the bridge even without an instance, and Raise then finds no one to
// notify.
bool Caching() {
  const ModuleState& s = State();
  return !s.instance.get() && !s.cachingStopped;
}

void Cache(CacheEntry entry) {
  ModuleState& s = State();
  if (!s.cachedLogEvents) s.cachedLogEvents.emplace();
  // Room is made before the new entry is added, so the queue does not grow past kCacheLimit.
  if (s.cachedLogEvents->size() >= EventManager::kCacheLimit) {
    s.cachedLogEvents->pop_front();
    // The old count is compared and then raised, so the warning comes with the first drop alone
    // while counting goes on.
    if (s.cacheDropped++ == 0)
      Log().LogWarning("the event cache holds " + std::to_string(EventManager::kCacheLimit) +
                       " events before the manager's load; the oldest is dropped for each new one");
  }
  s.cachedLogEvents->push_back(std::move(entry));
}

// Before load a fixed-form event waits in the cache as its own call; the bridge has no connection.
bool CacheFixedForm(std::function<void()> call) {
  // True tells the calling operation to stop, as its call is now stored. On replay the stored call
  // enters the same operation again; by then the instance is set, this returns false and the event
  // is sent.
  if (!Caching()) return false;
  Cache({.fixedForm = std::move(call)});
  return true;
}

// The pointer to member lets one helper raise whichever handler list the operation names. Without
// a loaded manager it does nothing.
void Raise(EmptyEventHandler EventManager::*event) {
  if (EventManager* m = EventManager::Instance()) (m->*event).Raise();
}

void FixedFormLine(const char* operation, const std::string& detail) { Log().Log(std::string(operation) + ", " + detail); }

bool Has(const EventData& data, std::string_view key) {
  return std::any_of(data.begin(), data.end(), [key](const auto& kv) { return kv.first == key; });
}

// Throws before an event is held or sent, so the exception reaches the caller that chose the key
// and not the replay in LoadPlugin. With both keys present, custom_event_name is the one reported.
void CheckReservedKeys(const EventData& data) {
  if (Has(data, "custom_event_name"))
    throw ReservedKeyError("Нельзя использовать custom_event_name в качестве ключа кастомного события!");
  if (Has(data, "end_timed_event"))
    throw ReservedKeyError("Нельзя использовать end_timed_event в качестве ключа кастомного события!");
}

// The first keys added go first, until kMaxTimedKeys remain; each one is named on the platform log.
EventData Trimmed(const EventData& data) {
  if (data.size() <= EventManager::kMaxTimedKeys) return data;
  // The return above keeps this subtraction from wrapping. With kMaxTimedKeys + 2 entries drop is
  // 2: entries 0 and 1 are named in the log, and the copy starts at entry 2.
  const std::size_t drop = data.size() - EventManager::kMaxTimedKeys;
  for (std::size_t k = 0; k < drop; ++k) engine::LogWarning("Был удален эвент: " + data[k].first);
  return EventData(data.begin() + static_cast<std::ptrdiff_t>(drop), data.end());
}

std::string DataText(const EventData& data) { return "data: " + DataJson(data); }

}  // namespace

EventManager* EventManager::Instance() { return State().instance.get(); }

std::size_t EventManager::cacheSize() {
  const auto& cache = State().cachedLogEvents;
  return cache ? cache->size() : 0;
}

bool EventManager::isCaching() { return Caching(); }

bool EventManager::generatorRunning() {
  const EventManager* m = Instance();
  return m && m->generator_.IsRunning();
}

const UI::Menu* EventManager::debugMenu() { return State().menu.get(); }

void EventManager::ResetProcessState() {
  // Must come before the state is replaced, because Instance reads the manager from that state.
  if (EventManager* m = Instance()) m->generator_.Stop();
  State() = ModuleState{};
  // These switches are static members outside ModuleState, so the assignment above does not reach
  // them.
  customCodeEnable = ccDebugMode = ccDebugMenu = false;
}

// Fixed-form events ------------------------------------------------------------------------------

void EventManager::StartScene(std::int32_t sceneID, const std::string& sceneName) {
  // The fixed-form operations share this shape: hold the call, or else bridge, log line and
  // handlers in that order. The [=] copies the strings into the stored call, which outlives the
  // caller's arguments.
  if (CacheFixedForm([=] { StartScene(sceneID, sceneName); })) return;
  NativeBridge::StartScene(sceneID, sceneName);
  FixedFormLine("StartScene", "sceneName=" + sceneName + ", sceneID=" + std::to_string(sceneID));
  Raise(&EventManager::StartSceneEvent);
}

void EventManager::StartLevel(const std::string& nameLevel, const std::string& mode) {
  if (CacheFixedForm([=] { StartLevel(nameLevel, mode); })) return;
  NativeBridge::StartLevel(nameLevel, mode);
  FixedFormLine("StartLevel", "nameLevel=" + nameLevel + ", mode=" + mode);
  Raise(&EventManager::StartLevelEvent);
}

void EventManager::LevelWin(const std::string& nameLevel, const std::string& mode) {
  if (CacheFixedForm([=] { LevelWin(nameLevel, mode); })) return;
  NativeBridge::LevelWin(nameLevel, mode);
  FixedFormLine("LevelWin", "nameLevel=" + nameLevel + ", mode=" + mode);
  Raise(&EventManager::LevelWinEvent);
}

void EventManager::LevelLose(const std::string& nameLevel, const std::string& mode) {
  if (CacheFixedForm([=] { LevelLose(nameLevel, mode); })) return;
  NativeBridge::LevelLose(nameLevel, mode);
  FixedFormLine("LevelLose", "nameLevel=" + nameLevel + ", mode=" + mode);
  Raise(&EventManager::LevelLoseEvent);
}

void EventManager::LootAppend(const std::string& name, std::int32_t volume) {
  if (CacheFixedForm([=] { LootAppend(name, volume); })) return;
  NativeBridge::LootAppend(name, volume);
  FixedFormLine("LootAppend", "name=" + name + ", volume=" + std::to_string(volume));
  Raise(&EventManager::LootAppendEvent);
}

void EventManager::LootConsume(const std::string& name, std::int32_t volume, const std::string& target) {
  if (CacheFixedForm([=] { LootConsume(name, volume, target); })) return;
  NativeBridge::LootConsume(name, volume, target);
  // LootConsume("coins", 5, "shop") is logged as "LootConsume, name=coins, volume=5, target=shop".
  FixedFormLine("LootConsume", "name=" + name + ", volume=" + std::to_string(volume) + ", target=" + target);
  Raise(&EventManager::LootConsumeEvent);
}

void EventManager::ButtonClick(const std::string& nameButton) {
  if (CacheFixedForm([=] { ButtonClick(nameButton); })) return;
  NativeBridge::ButtonClick(nameButton);
  FixedFormLine("ButtonClick", "nameButton=" + nameButton);
  Raise(&EventManager::ButtonClickEvent);
}

void EventManager::GameOver(const std::string& mode) {
  if (CacheFixedForm([=] { GameOver(mode); })) return;
  NativeBridge::GameOver(mode);
  FixedFormLine("GameOver", "mode=" + mode);
  Raise(&EventManager::GameOverEvent);
}

// Free-form events --------------------------------------------------------------------------------

void EventManager::LogEvent(const std::string& logEventName) {
  // Tested before caching, so an event without a name is refused at once and takes no place in the
  // queue.
  if (logEventName.empty()) return Log().LogError("ERROR Empty logEventName; LogEvent");
  if (Caching()) return Cache({.name = logEventName});
  NativeBridge::LogEvent(logEventName);
  Log().Log("LogEvent, with name: " + logEventName);
  Raise(&EventManager::LogEventEvent);
}

void EventManager::LogEvent(const std::string& logEventName, const EventData* data) {
  if (logEventName.empty()) return Log().LogError("ERROR Empty logEventName at LogEvent");
  // Null counts as an error here, whereas SetCustomData takes it as no data. The test has to
  // precede the dereference in the next step.
  if (!data) return Log().LogError("ERROR Data is null at LogEvent");
  CheckReservedKeys(*data);
  if (Caching()) return Cache({.name = logEventName, .data = *data});
  NativeBridge::LogEvent(logEventName, *data);
  Log().Log("LogEvent, with name: " + logEventName + ", " + DataText(*data));
  Raise(&EventManager::LogEventEvent);
}

void EventManager::LogTimedEvent(const std::string& timedEventName) {
  if (timedEventName.empty()) return Log().LogError("ERROR Empty timedEventName at LogTimedEvent");
  // The timed mark tells the replay which operation to call; without it the entry would go out as
  // a plain LogEvent.
  if (Caching()) return Cache({.name = timedEventName, .timed = "start"});
  NativeBridge::LogTimedEvent(timedEventName);
  Log().Log("LogTimedEvent, with name: " + timedEventName);
  Raise(&EventManager::LogTimedEventEvent);
}

void EventManager::LogTimedEvent(const std::string& timedEventName, const EventData* data) {
  if (timedEventName.empty()) return Log().LogError("ERROR Empty timedEventName at LogTimedEvent");
  if (!data) return Log().LogError("ERROR Data is null at LogTimedEvent");
  CheckReservedKeys(*data);
  // Cached whole: the trim happens when the event is sent.
  if (Caching()) return Cache({.name = timedEventName, .data = *data, .timed = "start"});
  // Bridge and log both get the trimmed copy, so the log shows what was sent.
  const EventData sent = Trimmed(*data);
  NativeBridge::LogTimedEvent(timedEventName, sent);
  Log().Log("LogTimedEvent, with name: " + timedEventName + ", " + DataText(sent));
  Raise(&EventManager::LogTimedEventEvent);
}

void EventManager::EndTimedEvent(const std::string& timedEventName) {
  if (timedEventName.empty()) return Log().LogError("ERROR Empty timedEventName at EndTimedEvent");
  // Start and stop share one queue, so a held pair is replayed with the start first.
  if (Caching()) return Cache({.name = timedEventName, .timed = "stop"});
  NativeBridge::EndTimedEvent(timedEventName);
  Log().Log("EndTimedEvent: " + timedEventName);
  Raise(&EventManager::EndTimedEventEvent);
}

void EventManager::SetCustomData(const EventData* data) {
  // Gives the reference below something to bind to when data is null, so null and empty data take
  // the same path.
  static const EventData kNone;
  const EventData& given = data ? *data : kNone;
  CheckReservedKeys(given);
  // Returns before the held slot is touched, so empty data does not erase custom data set earlier.
  if (given.empty()) return;
  EventData trimmed = Trimmed(given);
  if (Caching()) {
    // Trimmed before it is held, so removed keys are logged once: when LoadPlugin sends it,
    // nothing is over the limit any more.
    State().custoData = std::move(trimmed);
    return;
  }
  NativeBridge::SetCustomData(trimmed);
  Log().Log("SetCustomData  : " + DataJson(trimmed));
}

// Start-up -----------------------------------------------------------------------------------------

void EventManager::StartupFinished() {
  ModuleState& s = State();
  // Keeps the cache while a manager counted in Awake still waits for its load. A repeated call
  // also ends here, through cachingStopped.
  if (s.instance.get() || s.waitingManagers > 0 || s.cachingStopped) return;
  s.cachingStopped = true;
  // Three held events and custom data give 3 + 1 = 4. It is computed before the resets below,
  // which empty both.
  const std::size_t held = (s.cachedLogEvents ? s.cachedLogEvents->size() : 0) + (s.custoData ? 1 : 0);
  s.cachedLogEvents.reset();
  s.custoData.reset();
  Log().LogWarning("start-up finished without an analytics manager: " + std::to_string(held) +
                   " cached events dropped, and events are no longer cached");
}

// Counts this component as waiting, so StartupFinished leaves the cache for it. The counted_ flag
// makes sure the count is given back once, by LoadPlugin or by OnDestroy, whichever runs first.
void EventManager::Awake() {
  ++State().waitingManagers;
  counted_ = true;
}

void EventManager::Start() {
  config::QvConfigsParser::QvParseJsonConfig::Ensure(engine());
  // The callback holds a weak reference because parsing may end after this component is gone; the
  // load is then skipped.
  config::QvConfigsParser::QvParseJsonConfig::isParseEnd([self = engine::Weak<EventManager>(this)] {
    if (EventManager* m = self.get()) m->LoadPlugin();
  });
}

void EventManager::OnDestroy() {
  if (counted_) --State().waitingManagers;
  counted_ = false;
}

void EventManager::LoadPlugin() {
  ModuleState& s = State();
  // Given back before the duplicate test, so a duplicate destroyed below does not lower the count
  // a second time in OnDestroy.
  if (counted_) --s.waitingManagers;
  counted_ = false;
  // The first manager to load stays. A later one has its whole game object destroyed and leaves
  // the cache and the bridge alone.
  if (s.instance.get()) {
    engine().Destroy(&gameObject());
    return;
  }
  // Has to be set before the replay: with an instance Caching is false, so held calls are sent
  // instead of being held again.
  s.instance = this;
  engine().DontDestroyOnLoad(&gameObject());
  NativeBridge::StartApp();
  // Comes before the DebugMode test because it may overwrite that field.
  if (customCodeEnable) TakeMirrorValues();
  if (DebugMode) NativeBridge::SetDebugMode(true);
  // SendCachedEvents: the entries in the order they came, each through its whole operation.
  if (auto cache = std::exchange(s.cachedLogEvents, std::nullopt)) {
    if (s.cacheDropped > 0)
      Log().LogWarning(std::to_string(s.cacheDropped) + " events were dropped from the full cache before the load");
    // The tests go from the most specific form to the plainest. An entry named "Run" with timed
    // "stop" has no fixedForm and is not a "start", so it reaches EndTimedEvent("Run"). Entries
    // with data take the overload with data.
    for (const CacheEntry& e : *cache) {
      if (e.fixedForm) e.fixedForm();
      else if (e.timed && *e.timed == "start") e.data ? LogTimedEvent(e.name, *e.data) : LogTimedEvent(e.name);
      else if (e.timed) EndTimedEvent(e.name);
      else e.data ? LogEvent(e.name, *e.data) : LogEvent(e.name);
    }
  }
  // CacheCutomData: the last custom data held, after the events.
  if (s.custoData) SetCustomData(*s.custoData);
}

// Copies the static switches over the fields, so while customCodeEnable is set a value written to
// a field lasts only until the next Update.
void EventManager::TakeMirrorValues() {
  DebugMenu = ccDebugMenu;
  DebugMode = ccDebugMode;
}

// Every frame ---------------------------------------------------------------------------------------

void EventManager::Update() {
  // Stands before the instance test, so a component still waiting for its load follows the
  // switches too.
  if (customCodeEnable) TakeMirrorValues();
  if (Instance() != this) return;
  SetNewLevel();
  ProcessTimescale();
}

void EventManager::SetNewLevel() {
  const engine::ActiveScene& scene = engine().activeScene();
  // Scenes are told apart by name alone, so loading the same scene again sends nothing.
  if (scene.name == currentLevel) return;
  currentLevel = scene.name;
  // StartSceneEvent is raised inside this call and so comes ahead of NewSceneEvent.
  StartScene(scene.buildIndex, scene.name);
  NewSceneEvent.Raise();
}

void EventManager::ProcessTimescale() {
  // Reacts only to entering or leaving zero. The scales 1, 0, 0, 0.5 on successive frames raise
  // PauseEvent at the second and ResumeEvent at the fourth; going from 1 to 0.5 raises neither.
  const float scale = engine().time().timeScale;
  if (scale == 0.f && currentTimescale != 0.f) PauseEvent.Raise();
  else if (scale != 0.f && currentTimescale == 0.f) ResumeEvent.Raise();
  currentTimescale = scale;
}

void EventManager::OnApplicationPause(bool paused) {
  // Keeps a component that is not the loaded manager from reporting the same pause to the bridge.
  if (Instance() != this) return;
  if (paused) {
    Log().Log("Pause");
    NativeBridge::PauseApp();
  } else {
    Log().Log("Resume");
    NativeBridge::ResumeApp();
  }
}

// Random test events ----------------------------------------------------------------------------------

void EventManager::TestEvent(const std::string& name) {
  // An unknown name does nothing. GenerateEvents and the debug menu pass these exact names, so a
  // renamed case must change there as well.
  if (name == "ButtonClick") ButtonClick("TestClick");
  else if (name == "StartLevel") StartLevel("TestLevel", "TestMode");
  else if (name == "LootConsume") LootConsume("TestLoot", 666, "waste_of_money");
  else if (name == "LootAppend") LootAppend("TestLoot", 777);
  else if (name == "LevelWin") LevelWin("TestLevel", "TestMode");
  else if (name == "LevelLose") LevelLose("TestLevel", "TestMode");
  else if (name == "GameOver") GameOver("TestMode");
  else if (name == "StartScene") StartScene(404, "TestScene");
  else if (name == "LogEvent") LogEvent("LogEventName", EventData{{"key1", "value1"}, {"key2", "value2"}});
}

// Sends a random test event about ten times a second after a first wait of 0.3 seconds. The loop
// has no exit of its own; it ends when generator_ is stopped.
engine::Task EventManager::GenerateEvents() {
  static const std::array<const char*, 9> kNames = {"StartScene", "ButtonClick", "LootAppend", "LootConsume", "StartLevel",
                                                    "LevelWin",   "LevelLose",   "GameOver",   "LogEvent"};
  co_await engine::WaitForSeconds{0.3};
  for (;;) {
    // Both ends of the distribution are included, hence size - 1: nine names give the indices 0 to
    // 8.
    std::uniform_int_distribution<std::size_t> pick(0, kNames.size() - 1);
    TestEvent(kNames[pick(ads::ServiceRandom())]);
    co_await engine::WaitForSeconds{0.1};
  }
}

void EventManager::GenerateEventsStart() {
  EventManager* m = Instance();
  if (!m) return;
  // Stopping first means a second start replaces the running loop instead of adding another.
  m->generator_.Stop();
  m->generator_ = m->StartTask(m->GenerateEvents());
}

void EventManager::GenerateEventsStop() {
  if (EventManager* m = Instance()) m->generator_.Stop();
}

}  // namespace analytics::Tallimo

namespace analytics::Tallimo {

// Debug menu ------------------------------------------------------------------------------------------

namespace {

// Builds the whole menu tree for the current Gui size. The leaves call static operations and hold
// their own copies of names and data, so they depend on no component and on no local of this
// function.
std::unique_ptr<UI::Menu> BuildMenu() {
  auto menu = std::make_unique<UI::Menu>("Tallimo", engine::Gui::Size());
  UI::Menu& m = *menu;
  // The reference to the menu is used only during the build; the leaf it returns keeps just the
  // copied name.
  const auto test = [&m](const char* label, const char* event) {
    return m.Leaf(label, [name = std::string(event)] { EventManager::TestEvent(name); });
  };
  const EventData pair = {{"key1", "value1"}, {"key2", "value2"}};
  m.SetMain(m.Folder(
      "Main",
      {m.Leaf("Set Custom\nData",
              [] {
                EventManager::SetCustomData(EventData{{"player_name", "username"}, {"player_level", "11"}, {"own_gold", "1000"}});
              }),
       m.Folder("Generate Events", {m.Back(), m.Leaf("Generate Events\nStart", [] { EventManager::GenerateEventsStart(); }),
                                    m.Leaf("Generate Events\nStop", [] { EventManager::GenerateEventsStop(); })}),
       m.Folder("Custom Events", {m.Back(), m.Leaf("Log Event", [pair] { EventManager::LogEvent("LogEvent", pair); }),
                                  m.Leaf("Log Timed Event", [pair] { EventManager::LogTimedEvent("TestTimedEvent", pair); }),
                                  m.Leaf("End Timed Event", [] { EventManager::EndTimedEvent("TestTimedEvent"); })}),
       m.Folder("Inner Events",
                {m.Back(),
                 m.Folder("Regular Events", {m.Back(), test("Start Scene", "StartScene"), test("Button Click", "ButtonClick"),
                                             test("Game Over", "GameOver")}),
                 m.Folder("Level Events", {m.Back(), test("Start Level", "StartLevel"), test("Level Win", "LevelWin"),
                                           test("Level Lose", "LevelLose")}),
                 m.Folder("Loot Events", {m.Back(), test("Loot Consume", "LootConsume"), test("Loot Append", "LootAppend")})})}));
  return menu;
}

}  // namespace

void EventManager::DrawDebugMenu() {
  auto& menu = State().menu;
  // A changed screen size also gets a new menu, since the size is fixed when the menu is built.
  // The reference above makes the assignment store it in the module state.
  if (!menu || menu->screen() != engine::Gui::Size()) menu = BuildMenu();
  menu->Draw();
}

void EventManager::CloseDebugMenu() {
  if (EventManager* m = Instance()) m->DebugMenu = false;
  // While the loader hosts the menu its switch is copied into DebugMenu every frame.
  ccDebugMenu = false;
  // The menu object is kept and only reset, so the next draw at the same size does not build it
  // again.
  if (auto& menu = State().menu) menu->Reset();
}

void EventManager::OnGUI() {
  // Draws only for the loaded manager, with its switch on and a Gui pass active. While
  // customCodeEnable is set, this component leaves the drawing to the loader.
  if (Instance() != this || !DebugMenu || customCodeEnable || !engine::Gui::Active()) return;
  DrawDebugMenu();
}

}  // namespace analytics::Tallimo
