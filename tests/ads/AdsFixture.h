// An engine with the advertising layer on a recording bridge: configuration files in a scratch
// folder, in-memory prefs, scenes built in code, and every process-wide value reset around a test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "ads/Internet.h"
#include "ads/QvEvents.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/LogOnlyBridges.h"
#include "ads/bridge/NativeBridge.h"
#include "config/QvParseJsonConfig.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"

namespace adstest {

// Records the calls the layer makes; answers like the log-only bridges otherwise.
class RecordingBridge : public ads::LogOnlyBridge {
 public:
  // The text handed to the base is the prefix its debug lines start with, in the place where the
  // platform bridges have theirs, such as "Call iOS. ".
  RecordingBridge() : LogOnlyBridge("Call Test. ") {}
  std::vector<std::string> calls;
  // What SetInterstitialListener returns. Set it to false before the call to play a bridge that
  // refuses the listener; the call is recorded either way.
  bool listenerAnswer = true;
  // Answered by IsInterstitialReady, which records nothing, so polling it never shows up in
  // `calls`.
  bool interstitialReady = false;

  void NewSceneEvent() override { calls.push_back("NewSceneEvent"); }
  void PauseSceneEvent() override { calls.push_back("PauseSceneEvent"); }
  void ResumeSceneEvent() override { calls.push_back("ResumeSceneEvent"); }
  // The arguments follow the name, separated by spaces: AddAdListener("QvEvents", "banner") is
  // recorded as "AddAdListener QvEvents banner".
  void AddAdListener(const std::string& objectName, const std::string& bannerType) override {
    calls.push_back("AddAdListener " + objectName + " " + bannerType);
  }
  bool SetInterstitialListener(const std::string& objectName) override {
    calls.push_back("SetInterstitialListener " + objectName);
    return listenerAnswer;
  }
  void RemoveInterstitialListener() override { calls.push_back("RemoveInterstitialListener"); }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  // The address is quoted so that an empty one stays visible: ("", 5) is recorded as
  // "StartInternetChecking '' 5".
  void StartInternetChecking(const std::string& url, int interval) override {
    calls.push_back("StartInternetChecking '" + url + "' " + std::to_string(interval));
  }
  void StopInternetChecking() override { calls.push_back("StopInternetChecking"); }

  // Compares whole entries, so a call with arguments must be given with them:
  // Count("AddAdListener") is 0 when the entry is "AddAdListener QvEvents banner".
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// A whole project file; `scenes` is the JSON of "auto_interstitial_scenes", left out when empty.
inline std::string Project(const std::string& scenes) {
  // The scenes are pasted in unescaped and must be valid JSON. Project(R"(["Menu"])") puts
  // "auto_interstitial_scenes": ["Menu"], before the last key; the piece brings its own comma, so
  // the object stays well formed with and without it.
  return R"({"project_info": {"available_languages": ["EN"], "quality_settings": [], "banner_method": "none",
    "banner_position": {"x": "center", "y": "bottom"}, "orientation": "p", "resolutions": ["1080x1920"]},
    "disable_auto_interstitial": false, "app_id": 0, "balancer_app_id": 0, "offers_app_id": 0,
    "advertising_at_the_start": false, "start_screen_opacity": 0.95, "enable_qvlogger_console": null,
    "custom_code_debug": false, "debug_mode_for_plugins": [], "interstitial_delay": 60,)" +
         (scenes.empty() ? std::string() : R"("auto_interstitial_scenes": )" + scenes + ",") + R"("event-console": false})";
}
// Here the scenes key is absent altogether, which is not the same input as Project("[]"), where it
// is present with an empty array.
inline const std::string kProjectNoScenes = Project("");

class AdsTest : public ::testing::Test {
 protected:
  // Resets first, because the process-wide values outlive a test and an earlier suite may have
  // left some behind.
  void SetUp() override {
    Reset();
    auto recording = std::make_unique<RecordingBridge>();
    // Taken before the move below, after which `recording` is empty.
    bridge = recording.get();
    ads::NativeBridge::Install(ads::NativeKind::Android, std::move(recording));
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    std::vector<engine::SceneEntry> scenes;
    // These scenes load empty. Their order is the build order, so "SceneCustomCode" comes first.
    for (const char* name : {"SceneCustomCode", "Menu", "Game", "Levels"})
      scenes.push_back({name, "", [](engine::Engine&) {}});
    // Loading this scene creates one object with that name, which the other scenes lack, so a test
    // can compare the two situations.
    scenes.push_back({"Marked", "", [](engine::Engine& e) { e.CreateObject("NoNewSceneInterstitial"); }});
    engine.SetBuildList(std::move(scenes));
  }
  // Selecting another kind takes the recording bridge out of the facade, so `bridge` must not be
  // used from here on.
  void TearDown() override {
    Reset();
    ads::NativeBridge::Select(ads::NativeKind::Mock);
  }
  static void Reset() {
    ads::ResetAdsProcess(1234);
    config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
  }

  // The build type and the project text go into the files as they are. The parser's folder is a
  // static, so this has to run before a manager parses the configuration.
  void WriteConfig(const std::string& buildType, const std::string& project = kProjectNoScenes) {
    data.Write("qv_project.txt", project);
    data.Write("qv_builds.txt", R"({"build_params": [{"bundle": "com.example.isopaint", "innerID": "test", "platform": "linux",
      "language": ["EN"], "has_banner": false, "build_type": ")" + buildType + R"("}]})");
    config::QvConfigsParser::QvParseJsonConfig::dataFolder = data.Path().string();
  }

  // Parses the configuration and starts a manager in `firstScene`.
  ads::QvEvents* StartManager(const std::string& firstScene = "SceneCustomCode", const std::string& buildType = "test",
                              const std::string& project = kProjectNoScenes) {
    // The order matters: the files must exist before the component is added, and the scene is
    // loaded first so that the manager's object is created in it.
    WriteConfig(buildType, project);
    engine.LoadSceneNow(engine.SceneIndex(firstScene));
    auto* q = engine.CreateObject("Manager")->AddComponent<ads::QvEvents>();
    // Gives up after 10 frames, one second on this clock, and returns the manager even if it is
    // not initialised; a test that depends on it has to check isInit.
    for (int i = 0; i < 10 && !ads::QvEvents::isInit; ++i) engine.Step();
    return q;
  }

  // With `frames` 0 the scene is only requested and no frame runs after it.
  void Load(const std::string& scene, int frames = 2) {
    engine.LoadScene(scene);
    for (int i = 0; i < frames; ++i) engine.Step();
  }

  // Each Step is 0.1 s, so ten steps make a second. Declared first, the engine is destroyed after
  // the scratch folder and the log capture.
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(0.1)};
  // Not owned: NativeBridge holds the object from SetUp on.
  RecordingBridge* bridge = nullptr;
  enginetest::ScratchFolder data;
  // Being a member it is built before SetUp runs, so it also holds what SetUp logs.
  enginetest::LogCapture log;
};

}  // namespace adstest
