// An engine with the analytics manager over a recording bridge: configuration files in a scratch
// folder, a build list of scenes built in code, and every process-wide value reset around a test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/EventManager.h"
#include "analytics/bridge/NativeBridge.h"
#include "config/QvParseJsonConfig.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"

namespace analyticstest {

// Each call as one text: the operation and its arguments, payloads as their JSON text.
class RecordingBridge : public analytics::INativeBridge {
 public:
  // Calls sit here in the order they arrived. Tests clear the list between phases, so that a
  // comparison of the whole list covers only what came after.
  std::vector<std::string> calls;

  void StartApp() override { calls.push_back("StartApp"); }
  void PauseApp() override { calls.push_back("PauseApp"); }
  void StartScene(int32_t id, const std::string& name) override { Add("StartScene " + std::to_string(id) + " " + name); }
  void ButtonClick(const std::string& name) override { Add("ButtonClick " + name); }
  void GameOver(const std::string& mode) override { Add("GameOver " + mode); }
  void LootAppend(const std::string& name, int32_t volume) override { Add("LootAppend " + name + " " + std::to_string(volume)); }
  void LootConsume(const std::string& name, int32_t volume, const std::string& target) override {
    Add("LootConsume " + name + " " + std::to_string(volume) + " " + target);
  }
  void StartLevel(const std::string& name, const std::string& mode) override { Add("StartLevel " + name + " " + mode); }
  void LevelWin(const std::string& name, const std::string& mode) override { Add("LevelWin " + name + " " + mode); }
  void LevelLose(const std::string& name, const std::string& mode) override { Add("LevelLose " + name + " " + mode); }
  void LogEvent(const std::string& name) override { Add("LogEvent " + name); }
  // The payload is appended even when it is empty, so the two overloads stay apart in the text:
  // "LogEvent tap" has no payload, "LogEvent tap {}" has an empty one. Key order and escaping
  // become part of the comparison too.
  void LogEvent(const std::string& name, const analytics::EventData& data) override {
    Add("LogEvent " + name + " " + analytics::DataJson(data));
  }
  void LogTimedEvent(const std::string& name) override { Add("LogTimedEvent " + name); }
  void LogTimedEvent(const std::string& name, const analytics::EventData& data) override {
    Add("LogTimedEvent " + name + " " + analytics::DataJson(data));
  }
  void EndTimedEvent(const std::string& name) override { Add("EndTimedEvent " + name); }
  void SetCustomData(const analytics::EventData& data) override { Add("SetCustomData " + analytics::DataJson(data)); }

  // The calls other than the start, the pause and the scene reports.
  std::vector<std::string> Events() const {
    // Returns a filtered copy in the original order. The match on "StartScene" leaves "StartLevel"
    // calls in, and the two app calls must match as whole texts.
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c != "StartApp" && c != "PauseApp" && !c.starts_with("StartScene")) out.push_back(c);
    return out;
  }

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

// Keys(3) gives k0="0", k1="1", k2="2". The numbers show which end of a payload was cut off; a
// count of zero gives an empty payload.
inline analytics::EventData Keys(int count) {
  analytics::EventData data;
  for (int k = 0; k < count; ++k) data.emplace_back("k" + std::to_string(k), std::to_string(k));
  return data;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  using EventManager = analytics::Tallimo::EventManager;

  // The reset comes first because the process-wide values outlive a test and could hold what an
  // earlier one left behind.
  void SetUp() override {
    Reset();
    auto recording = std::make_unique<RecordingBridge>();
    // The raw pointer has to be taken before the move, which leaves `recording` empty. From then
    // on the fixture only looks at the bridge and does not own it.
    bridge = recording.get();
    analytics::NativeBridge::Install(analytics::NativeKind::Android, std::move(recording));
    std::vector<engine::SceneEntry> scenes;
    // The order fixes the scene indexes seen in the reports: SceneCustomCode is 0, Menu 1 and
    // scene 2. The build functions create nothing, so each scene starts empty.
    for (const char* name : {"SceneCustomCode", "Menu", "scene"}) scenes.push_back({name, "", [](engine::Engine&) {}});
    engine.SetBuildList(std::move(scenes));
    engine.LoadSceneNow(1);
  }
  void TearDown() override {
    Reset();
    analytics::NativeBridge::Select(analytics::NativeKind::Mock);
  }
  // Runs on both sides of a test, and covers the ads and configuration state as well as the
  // analytics state, since the manager is started over real configuration files.
  static void Reset() {
    analytics::ResetAnalyticsProcess();
    ads::ResetAdsProcess(1234);
    config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
  }

  // Writes the configuration files, adds a manager and steps until it has loaded.
  EventManager* StartManager() {
    data.Write("qv_project.txt", R"({"project_info": {"available_languages": ["EN"], "banner_method": "none",
      "banner_position": {"x": "center", "y": "bottom"}, "orientation": "p", "resolutions": []}})");
    data.Write("qv_builds.txt", R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "linux", "language": ["EN"],
      "has_banner": false, "build_type": "release"}]})");
    // A static value, pointed at the scratch folder before the first step gives the manager a
    // chance to read its files. Reset runs before this, so it cannot undo it.
    config::QvConfigsParser::QvParseJsonConfig::dataFolder = data.Path().string();
    auto* m = engine.CreateObject("Manager")->AddComponent<EventManager>();
    // Ten steps at most, so a manager that never loads cannot hang the test. In that case the
    // pointer is still returned and the caller's own checks have to notice.
    for (int i = 0; i < 10 && !EventManager::loaded(); ++i) engine.Step();
    return m;
  }

  // The returned lines keep their prefix, so expected texts must include it. A longer prefix such
  // as "Tallimo: P" narrows the choice further.
  std::vector<std::string> LinesOf(engine::LogType type, std::string_view prefix = "Tallimo: ") const {
    std::vector<std::string> out;
    for (const auto& l : log.Of(type))
      if (l.starts_with(prefix)) out.push_back(l);
    return out;
  }

  // The clock moves by a fixed 0.1 for each step, which lets tests reach a given game time by
  // counting steps instead of waiting.
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(0.1)};
  RecordingBridge* bridge = nullptr;
  enginetest::ScratchFolder data;
  enginetest::LogCapture log;
};

}  // namespace analyticstest
