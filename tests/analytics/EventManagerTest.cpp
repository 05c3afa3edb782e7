// The analytics manager over a recording bridge: the cache and its replay, the checks, the log
// lines, the ten-key limit, the reserved keys, scene and time-scale reports, pause and resume.
#include <gtest/gtest.h>

#include "analytics/EventManagerFixture.h"

namespace {

using analytics::EventData;
using analytics::Tallimo::ReservedKeyError;
using analyticstest::AnalyticsTest;
using analyticstest::Keys;
using V = std::vector<std::string>;

// Six events and two custom data maps are given before a manager exists. The load must send them
// on in call order, with the custom data behind the events whatever its place among the calls.
TEST_F(AnalyticsTest, EventsBeforeLoadAreReplayedInOrderThenTheLastCustomDataThenLaterEvents) {
  EventManager::LogEvent("a");
  EventManager::LogTimedEvent("b");
  EventManager::EndTimedEvent("b");
  EventManager::LogEvent("c", EventData{{"k", "v"}});
  EventManager::LogTimedEvent("t", Keys(10));  // cached whole, trimmed when sent
  EventManager::ButtonClick("Play");          // a fixed form waits too: the bridge is not connected yet
  // The second map replaces the first, so only q reaches the bridge. Neither counts in cacheSize:
  // the six are a, b, the end of b, c, t and Play.
  EventManager::SetCustomData(EventData{{"p", "1"}});
  EventManager::SetCustomData(EventData{{"q", "2"}});
  EXPECT_TRUE(bridge->calls.empty());
  EXPECT_EQ(EventManager::cacheSize(), 6u);
  // Ten keys are over the limit already, but the cut and its warnings belong to the sending, so
  // nothing has been logged at this point.
  EXPECT_TRUE(log.Of(engine::LogType::Warning).empty());

  EventManager* m = StartManager();
  ASSERT_EQ(EventManager::Instance(), m);
  EXPECT_EQ(m->gameObject().name(), "Manager");  // the loader names the object; the manager keeps its name
  EXPECT_TRUE(m->gameObject().survivesSceneChange());
  EventManager::LogEvent("d");
  // Stops the test here if the bridge received too little, since front() on an empty list is
  // undefined.
  ASSERT_GE(bridge->calls.size(), 2u);
  EXPECT_EQ(bridge->calls.front(), "StartApp");
  // Of the ten keys of t, k0 and k1 are gone and k2 to k9 remain in their order. "d" was logged
  // after the load and so comes behind everything that was replayed.
  EXPECT_EQ(bridge->Events(), (V{"LogEvent a", "LogTimedEvent b", "EndTimedEvent b", R"(LogEvent c {"k":"v"})",
                                 R"(LogTimedEvent t {"k2":"2", "k3":"3", "k4":"4", "k5":"5", "k6":"6", "k7":"7", "k8":"8", "k9":"9"})",
                                 "ButtonClick Play", R"(SetCustomData {"q":"2"})", "LogEvent d"}));
  // One warning for each key removed, in the order of removal.
  EXPECT_EQ(log.Of(engine::LogType::Warning), (V{"Был удален эвент: k0", "Был удален эвент: k1"}));
  EXPECT_EQ(EventManager::cacheSize(), 0u);
  EXPECT_FALSE(EventManager::isCaching());
}

// Each row is run against a loaded manager and must give exactly one bridge call, one log line
// and, where the row names one, one notification.
TEST_F(AnalyticsTest, EveryOperationWritesItsLineAndRaisesItsNotification) {
  EventManager* m = StartManager();
  // One more frame before the counting starts, so that anything the manager reports in it falls
  // outside the rows.
  engine.Step();
  // The event is a pointer to a member of the manager, so one loop can connect to a different
  // notification for each row. A null pointer means that the row checks none, as for
  // SetCustomData.
  const struct {
    std::function<void()> call;
    std::string line;
    analytics::Tallimo::EmptyEventHandler EventManager::*event;
  } cases[] = {
      {[] { EventManager::StartScene(-3, "Menu"); }, "StartScene, sceneName=Menu, sceneID=-3", &EventManager::StartSceneEvent},
      {[] { EventManager::StartLevel("12", "level"); }, "StartLevel, nameLevel=12, mode=level", &EventManager::StartLevelEvent},
      {[] { EventManager::LevelWin("12", "level"); }, "LevelWin, nameLevel=12, mode=level", &EventManager::LevelWinEvent},
      {[] { EventManager::LevelLose("12", "free"); }, "LevelLose, nameLevel=12, mode=free", &EventManager::LevelLoseEvent},
      {[] { EventManager::LootAppend("gold", 5); }, "LootAppend, name=gold, volume=5", &EventManager::LootAppendEvent},
      {[] { EventManager::LootConsume("gold", 5, "shop"); }, "LootConsume, name=gold, volume=5, target=shop",
       &EventManager::LootConsumeEvent},
      {[] { EventManager::ButtonClick("Play"); }, "ButtonClick, nameButton=Play", &EventManager::ButtonClickEvent},
      {[] { EventManager::GameOver("complete"); }, "GameOver, mode=complete", &EventManager::GameOverEvent},
      {[] { EventManager::LogEvent("tap"); }, "LogEvent, with name: tap", &EventManager::LogEventEvent},
      {[] { EventManager::LogEvent("tap", EventData{{"a", "1"}, {"q", "\"\n"}}); },
       R"(LogEvent, with name: tap, data: {"a":"1", "q":"\"\n"})", &EventManager::LogEventEvent},
      {[] { EventManager::LogEvent("tap", EventData{}); }, "LogEvent, with name: tap, data: {}", &EventManager::LogEventEvent},
      {[] { EventManager::LogTimedEvent("t"); }, "LogTimedEvent, with name: t", &EventManager::LogTimedEventEvent},
      {[] { EventManager::LogTimedEvent("t", EventData{{"a", "1"}}); }, R"(LogTimedEvent, with name: t, data: {"a":"1"})",
       &EventManager::LogTimedEventEvent},
      {[] { EventManager::EndTimedEvent("t"); }, "EndTimedEvent: t", &EventManager::EndTimedEventEvent},
      {[] { EventManager::SetCustomData(EventData{{"a", "1"}}); }, R"(SetCustomData  : {"a":"1"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new capture for each row, so the list of log lines can be compared as a whole and an extra
    // line fails the row.
    enginetest::LogCapture lines;
    int raised = 0;
    // The handler refers to this row's `raised`, so it must be disconnected before the row ends.
    // Three rows share LogEventEvent, and a handler left over from the first would write to a
    // variable that is gone. The 0 only fills the place of a connection when there is no event.
    const auto connection = c.event ? (m->*c.event).Connect([&] { ++raised; }) : 0;
    const std::size_t before = bridge->calls.size();
    c.call();
    EXPECT_EQ(bridge->calls.size(), before + 1);
    EXPECT_EQ(lines.Of(engine::LogType::Log), V{"Tallimo: " + c.line});
    if (c.event) {
      EXPECT_EQ(raised, 1);
      (m->*c.event).Disconnect(connection);
    }
  }
}

// Covers both routes a call can take: into the cache before the load, and to the bridge after it.
// The check has to come ahead of that choice, or a bad call would be stored and sent later.
TEST_F(AnalyticsTest, EmptyNamesAndMissingPayloadsAreLoggedAndDroppedBeforeAndAfterLoad) {
  const struct {
    std::function<void()> call;
    std::string line;
  } cases[] = {
      {[] { EventManager::LogEvent(""); }, "ERROR Empty logEventName; LogEvent"},
      {[] { EventManager::LogEvent("", EventData{{"a", "1"}}); }, "ERROR Empty logEventName at LogEvent"},
      {[] { EventManager::LogEvent("x", nullptr); }, "ERROR Data is null at LogEvent"},
      {[] { EventManager::LogTimedEvent(""); }, "ERROR Empty timedEventName at LogTimedEvent"},
      {[] { EventManager::LogTimedEvent("", EventData{}); }, "ERROR Empty timedEventName at LogTimedEvent"},
      {[] { EventManager::LogTimedEvent("x", nullptr); }, "ERROR Data is null at LogTimedEvent"},
      {[] { EventManager::EndTimedEvent(""); }, "ERROR Empty timedEventName at EndTimedEvent"},
  };
  // The unloaded round must come first, because the manager started in the second round stays for
  // the rest of the test.
  for (const bool loaded : {false, true}) {
    if (loaded) StartManager();
    // Removes the start and scene reports that the load produced, so that the list must still be
    // empty at the end of the round.
    bridge->calls.clear();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.line + (loaded ? " after load" : " before load"));
      enginetest::LogCapture lines;
      c.call();
      EXPECT_EQ(lines.Of(engine::LogType::Error), V{"Tallimo: " + c.line});
      EXPECT_EQ(EventManager::cacheSize(), 0u);
    }
    // An empty custom data map, given or missing, does nothing at all.
    enginetest::LogCapture quiet;
    EventManager::SetCustomData(EventData{});
    EventManager::SetCustomData(nullptr);
    EXPECT_TRUE(quiet.Lines().empty());
    // Stands for the whole round: none of the seven refused calls above nor the two custom data
    // calls may have reached the bridge.
    EXPECT_TRUE(bridge->calls.empty());
  }
}

// Runs both reserved keys through the three operations that take a payload, before and after the
// load, which makes twelve attempts in all.
TEST_F(AnalyticsTest, ReservedKeysThrowBeforeAndAfterLoadAndNothingIsCachedOrSent) {
  const struct {
    std::string key;
    std::string message;
  } keys[] = {
      {"custom_event_name", "Нельзя использовать custom_event_name в качестве ключа кастомного события!"},
      {"end_timed_event", "Нельзя использовать end_timed_event в качестве ключа кастомного события!"},
  };
  const std::function<void(const EventData&)> calls[] = {
      [](const EventData& d) { EventManager::LogEvent("e", d); },
      [](const EventData& d) { EventManager::LogTimedEvent("e", d); },
      [](const EventData& d) { EventManager::SetCustomData(d); },
  };
  // The load in between sends nothing that was refused before it.
  for (const bool loaded : {false, true}) {
    if (loaded) StartManager();
    for (const auto& k : keys)
      for (std::size_t op = 0; op < std::size(calls); ++op) {
        SCOPED_TRACE(k.key + " in call " + std::to_string(op) + (loaded ? " after load" : " before load"));
        // The reserved key stands second, behind a harmless one, so a check that looked only at
        // the first key would fail here.
        const EventData data = {{"ok", "1"}, {k.key, "x"}};
        try {
          calls[op](data);
          // Reached only when the call returned normally. An exception of another type is not
          // caught below and fails the test as well.
          ADD_FAILURE() << "no exception";
        } catch (const ReservedKeyError& e) {
          EXPECT_EQ(e.what(), k.message);
        }
      }
    EXPECT_EQ(EventManager::cacheSize(), 0u);
    // Events() leaves out the start and scene reports, so the same check holds in the loaded round
    // without clearing the list.
    EXPECT_TRUE(bridge->Events().empty());
  }
}

// Uses payloads on both sides of the limit: ten keys for a plain event, which is not cut, nine for
// a timed event and exactly eight for custom data.
TEST_F(AnalyticsTest, OnlyTimedEventsAndCustomDataKeepTheirLastEightKeys) {
  StartManager();
  bridge->calls.clear();
  EventManager::LogEvent("e", Keys(10));
  EXPECT_TRUE(log.Of(engine::LogType::Warning).empty());
  // One key too many: k0 is dropped from the front and k1 to k8 are sent.
  EventManager::LogTimedEvent("t", Keys(9));
  EventManager::SetCustomData(Keys(8));
  const auto events = bridge->Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "LogEvent e " + analytics::DataJson(Keys(10)));
  const EventData nine = Keys(9);
  EXPECT_EQ(events[1], "LogTimedEvent t " + analytics::DataJson(EventData(nine.begin() + 1, nine.end())));
  EXPECT_EQ(events[2], "SetCustomData " + analytics::DataJson(Keys(8)));
  // The single warning belongs to the nine-key event. Eight keys are still within the limit and
  // must add none.
  EXPECT_EQ(log.Of(engine::LogType::Warning), V{"Был удален эвент: k0"});
}

// Changes are noticed while frames run, so each part of the test sets a value and then steps the
// engine.
TEST_F(AnalyticsTest, ScenesAreReportedOnChangeAndPauseAndResumeOnceEach) {
  EventManager* m = StartManager();
  engine.Step();
  // The handlers are connected after the load and a further step. That is why the list below holds
  // three scene reports while newScenes counts two.
  int newScenes = 0, pauses = 0, resumes = 0;
  m->NewSceneEvent.Connect([&] { ++newScenes; });
  m->PauseEvent.Connect([&] { ++pauses; });
  m->ResumeEvent.Connect([&] { ++resumes; });
  const auto load = [&](const char* scene) {
    engine.LoadScene(scene);
    engine.Step();
    engine.Step();
  };
  load("scene");
  load("Menu");
  load("Menu");  // the same scene again: no report
  V scenes;
  for (const auto& c : bridge->calls)
    if (c.starts_with("StartScene")) scenes.push_back(c);
  EXPECT_EQ(scenes, (V{"StartScene 1 Menu", "StartScene 2 scene", "StartScene 1 Menu"}));
  EXPECT_EQ(newScenes, 2);
  EXPECT_EQ(m->currentLevel, "Menu");

  // The first 0 is the pause and the repeated zeros add nothing. The first 1 is the resume, the
  // second 1 adds nothing, and 0.5 is neither, though currentTimescale still follows it.
  for (float scale : {0.f, 0.f, 0.f, 1.f, 1.f, 0.5f}) {
    engine.time().timeScale = scale;
    engine.Step();
  }
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(m->currentTimescale, 0.5f);

  // From here on the pause comes from the application and not from the time scale. Only this kind
  // reaches the bridge, as PauseApp and then StartApp.
  bridge->calls.clear();
  log.Lines();
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(bridge->calls, (V{"PauseApp", "StartApp"}));
  EXPECT_EQ(LinesOf(engine::LogType::Log, "Tallimo: P").back(), "Tallimo: Pause");
  EXPECT_EQ(LinesOf(engine::LogType::Log, "Tallimo: R").back(), "Tallimo: Resume");
}

// First overfills the cache and loads a manager, then starts afresh and ends the start-up without
// one.
TEST_F(AnalyticsTest, TheCacheKeepsTheNewestEventsWithOneWarningAndEndsWhenNoManagerCanLoad) {
  const std::size_t limit = EventManager::kCacheLimit;
  // Names run from e0 to e(limit + 4). The five oldest, e0 to e4, are pushed out, so the replay
  // begins with e5, and five losses still give one warning.
  for (std::size_t k = 0; k < limit + 5; ++k) EventManager::LogEvent("e" + std::to_string(k));
  EXPECT_EQ(EventManager::cacheSize(), limit);
  EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
  StartManager();
  const auto events = bridge->Events();
  ASSERT_EQ(events.size(), limit);
  EXPECT_EQ(events.front(), "LogEvent e5");
  EXPECT_EQ(events.back(), "LogEvent e" + std::to_string(limit + 4));

  // Another process: start-up ends with no manager waiting to load.
  TearDown();
  // Installs a new recording bridge and points `bridge` at it, so its list starts empty. The
  // engine and the log capture are the same objects as before, which is why the last check reads
  // only the newest warning.
  SetUp();
  EventManager::LogEvent("early");
  EventManager::SetCustomData(EventData{{"a", "1"}});
  // The count of 2 in the warning is one event plus the pending custom data, although cacheSize
  // leaves custom data out.
  EventManager::StartupFinished();
  EXPECT_FALSE(EventManager::isCaching());
  EXPECT_EQ(EventManager::cacheSize(), 0u);
  EventManager::LogEvent("late");  // straight to the (unconnected) bridge, not kept
  EXPECT_EQ(EventManager::cacheSize(), 0u);
  EXPECT_EQ(bridge->Events(), V{"LogEvent late"});
  EXPECT_EQ(LinesOf(engine::LogType::Warning).back(),
            "Tallimo: start-up finished without an analytics manager: 2 cached events dropped, and events are no longer cached");
}

// A manager that exists but has not loaded keeps the cache alive, so calling StartupFinished too
// early loses nothing.
TEST_F(AnalyticsTest, StartupEndingWhileAManagerWaitsKeepsTheCache) {
  // No frame is run and no configuration is written, so this manager stays in its waiting state.
  auto* waiting = engine.CreateObject("Tallimo")->AddComponent<EventManager>();
  EventManager::LogEvent("early");
  EventManager::StartupFinished();
  EXPECT_TRUE(EventManager::isCaching());
  engine.Destroy(&waiting->gameObject());
  // Destroy is followed by a frame so that the object is really gone before start-up is declared
  // finished again.
  engine.Step();
  EventManager::StartupFinished();  // its object went without a load
  EXPECT_FALSE(EventManager::isCaching());
}

TEST_F(AnalyticsTest, ASecondManagerRemovesItsOwnObject) {
  EventManager* first = StartManager();
  // A weak reference, because the component is expected to vanish during the steps below and a
  // plain pointer would be left dangling.
  engine::Weak<EventManager> second = engine.CreateObject("Other")->AddComponent<EventManager>();
  engine.Step();
  engine.Step();
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(EventManager::Instance(), first);
  // The second manager must not start the bridge again on its way out.
  EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "StartApp"), 1);
}

// Follows the generator through its refusal without a manager, its first delay, its running and
// its stop.
TEST_F(AnalyticsTest, TheGeneratorFiresTestEventsInGameTimeUntilStopped) {
  EventManager::GenerateEventsStart();  // nothing without a loaded manager
  EXPECT_FALSE(EventManager::generatorRunning());
  StartManager();
  engine.Step();
  bridge->calls.clear();
  EventManager::GenerateEventsStart();
  // Two steps make 0.2 s of game time, still short of the first event at 0.3 s.
  engine.Step();
  engine.Step();
  EXPECT_TRUE(bridge->calls.empty()) << "the first one comes after 0.3 s";
  for (int i = 0; i < 10; ++i) engine.Step();
  // Ten more steps bring the time to 1.2 s. The check is a lower bound, so it does not depend on
  // the exact number sent.
  EXPECT_GE(bridge->calls.size(), 8u);
  EventManager::GenerateEventsStop();
  const std::size_t stopped = bridge->calls.size();
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_EQ(bridge->calls.size(), stopped);
  // Generated calls carry "Test" somewhere in their text, except the plain event with a payload,
  // which is recognised by its start.
  for (const auto& c : bridge->calls)
    EXPECT_TRUE(c.find("Test") != std::string::npos || c.starts_with("LogEvent LogEventName {\"key1\"")) << c;
}

}  // namespace
