// Every operation of the analytics bridge once, with fixed arguments: its debug line after
// "Call TAG. ", whether the fixed-form platforms (macOS, tvOS) write it too, and the Java method the
// Android bridge calls with its arguments as the stand-in records them (maps sorted by key).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analytics/bridge/INativeBridge.h"

namespace analyticstest {

struct AnalyticsOp {
  std::string name;
  std::function<void(analytics::INativeBridge&)> call;
  std::string line;
  bool fixedForm;
  std::string javaMethod;
  std::string javaArgs;
};

inline const std::vector<AnalyticsOp>& AllOps() {
  using B = analytics::INativeBridge;
  static const analytics::EventData data = {{"k", "v \"q\"\n"}, {"emoji", "\xF0\x9F\x98\x80"}};
  static const std::vector<AnalyticsOp> ops = {
      {"StartApp", [](B& b) { b.StartApp(); }, "StartApp", true, "", ""},
      {"PauseApp", [](B& b) { b.PauseApp(); }, "PauseApp", true, "", ""},
      {"StartScene", [](B& b) { b.StartScene(3, "Menu"); }, "StartScene with ID: 3 and name: Menu", true,
       "generateStartSceneEvent", R"([3,"Menu"])"},
      {"ButtonClick", [](B& b) { b.ButtonClick("Play"); }, "ButtonClick with name: Play", true, "generateButtonClickEvent",
       R"(["Play"])"},
      {"GameOver", [](B& b) { b.GameOver("hard"); }, "GameOver with mode: hard", true, "generateGameOverEvent", R"(["hard"])"},
      {"LootAppend", [](B& b) { b.LootAppend("gold", -7); }, "LootAppend. name: gold volume: -7", true,
       "generateLootAppendEvent", R"(["gold",-7])"},
      // The library takes the target before the volume; the line leaves the target out.
      {"LootConsume", [](B& b) { b.LootConsume("gold", 5, "shop"); }, "LootConsume. name: gold volume: 5", true,
       "generateLootConsumeEvent", R"(["gold","shop",5])"},
      {"StartLevel", [](B& b) { b.StartLevel("12", "normal"); }, "StartLevel. name: 12 mode: normal", true,
       "generateStartLevelEvent", R"(["12","normal"])"},
      {"LevelWin", [](B& b) { b.LevelWin("12", "normal"); }, "LevelWin. name: 12 mode: normal", true, "generateWinLevelEvent",
       R"(["12","normal"])"},
      {"LevelLose", [](B& b) { b.LevelLose("12", "free"); }, "LevelLose. name: 12 mode: free", true, "generateLevelLoseEvent",
       R"(["12","free"])"},
      {"LogEvent", [](B& b) { b.LogEvent("tap"); }, "LogEvent. name: tap", false, "generateLogEvent", R"(["tap"])"},
      {"LogEvent with data", [](B& b) { b.LogEvent("tap", data); },
       "LogEvent. name: tap data: {\"k\":\"v \\\"q\\\"\\n\", \"emoji\":\"\xF0\x9F\x98\x80\"}", true, "generateLogEvent",
       "[\"tap\",{\"emoji\":\"\xF0\x9F\x98\x80\",\"k\":\"v \\\"q\\\"\\n\"}]"},
      {"LogTimedEvent", [](B& b) { b.LogTimedEvent("t"); }, "LogTimedEvent. name: t", false, "generateLogTimedEvent", R"(["t"])"},
      {"LogTimedEvent with data", [](B& b) { b.LogTimedEvent("t", {}); }, "LogTimedEvent. name: t data: {}", false,
       "generateLogTimedEvent", R"(["t",{}])"},
      {"EndTimedEvent", [](B& b) { b.EndTimedEvent("t"); }, "EndTimedEvent. name: t", false, "generateEndTimedEvent", R"(["t"])"},
      {"SetCustomData", [](B& b) { b.SetCustomData({{"a", "1"}}); }, "SetCustomData. data: {\"a\":\"1\"}", false,
       "generateSetCustomData", R"([{"a":"1"}])"},
  };
  return ops;
}

}  // namespace analyticstest
