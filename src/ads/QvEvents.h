// QvEvents: the one advertising and native-services manager, on the object "QvEvents" that the
// native library's messages are addressed to.
//
// Once the configuration files are parsed it becomes `Instance`, survives scene changes, forwards
// scene changes (automatic interstitials), time-scale drops and rises, orientation changes and
// application inactivity to the bridge, registers the seven listener kinds with the library
// ("banner", "interstitial", "video", "rewardedVideo", "sharing", "internet", "policy"), and
// raises `EndInit` once. While the start-up loader is not there to create it, a scene may carry
// it (the boot scene does); a later copy removes its own object.
//
//   Messages        onAdEvent, onInterstitialLoaded, onInterstitialFailed, onPolicyHandler,
//                   onShareHandler (raised as ShareMessage for the sharing layer),
//                   onInternetConnection
//   isInitPlugin(cb)        cb now when started, else on EndInit
//   isShowStartPopup()      once a day (key "LastStartupDay", the whole date as YYYYMMDD; an old
//                           day-of-year value reads as another day), online, with the listener
//   SetStatusInside(texts, isProcess)
//                           a timed sequence of status texts (ChangeStatus, EndShowStatus) that
//                           ends early once an interstitial has loaded; a new sequence stops the
//                           running one and starts from a clean timer
//   AutoInterstitialScene::UpdateList(source, fromInspector)
//                           the automatic-interstitial scenes, from the configuration when absent
//   ResetProcessState()     every static value back to its initial state (tests, tools)
//   DrawDebugMenu() / CloseDebugMenu()
//                           the advertising debug menu (AdsDebugMenu.h)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AutoInterstitialScene.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace ads {

class QvEvents : public engine::Component {
 public:
  // Settings (overwritten every frame from the cc values while the loader hosts the manager).
  AutoInterstitialScene::List autoInterstitialScenes;
  bool DebugMode = false;
  bool DebugMenu = false;
  bool AutoInterstitial = true;
  bool AutoPause = false;
  bool AdAtStart = true;
  float StartScreenOpacity = 0.95f;
  std::int32_t InterstitialDelay = 60;
  bool HandleController = false;

  // Run-time state.
  std::string currentLevel;
  float time = 0;
  float currentTimescale = 1;
  std::optional<std::string> CurrentOrientation;  // none yet: the first frame reports one

  // Pushed settings of the start-up loader.
  static inline bool customCodeEnable = false;
  static inline bool ccDebugMode = false, ccDebugMenu = false, ccHandleController = false, ccAutoInterstitial = false,
                     ccAdAtStart = false, ccAutoPause = false;
  static inline float ccStartScreenOpacity = 0.95f;
  static inline std::int32_t ccInterstitialDelay = 60;
  static inline AutoInterstitialScene::List ccAutoInterstitialScenes;

  static inline engine::Weak<QvEvents> Instance;
  static inline bool isInit = false;
  static inline std::string currentObjectName;
  static inline bool ListenerReady = false;
  static inline bool shown = false;
  static inline bool firstShow = false;
  static inline bool adsLoaded = false;
  static inline std::optional<std::vector<std::string>> statuses;
  static inline std::int32_t indexStatus = 0;
  static inline bool isProcessStatus = false;
  static inline bool fastChange = false;
  static inline std::int32_t ALL_TIME = 30;
  static inline float acum = 0;
  static inline float deltaInterval = 0.5f;
  static inline bool TokenCancel = false;

  static inline engine::Event<> NewSceneEvent, PauseEvent, ResumeEvent, ApplicationInactiveEvent, OrientationChangeEvent;
  static inline engine::Event<> InterstitialLoadedEvent, InterstitialFailedEvent;
  static inline engine::Event<> EndShowStatus;
  static inline engine::Event<const std::string&, float> ChangeStatus;
  static inline engine::Event<> EndInit;
  static inline engine::Event<const std::string&> ShareMessage;

  // Today's date as YYYYMMDD in the local calendar; tests replace it.
  static inline std::function<std::int32_t()> today;
  static std::int32_t LocalDate();

  static void isInitPlugin(std::function<void()> callback);
  static void OnApplicationInactive() { ApplicationInactiveEvent.Raise(); }
  static void OnNewScene() { NewSceneEvent.Raise(); }
  static void OnPauseEvent() { PauseEvent.Raise(); }
  static void OnResumeEvent() { ResumeEvent.Raise(); }
  static void onInterstitialFailedStatic();
  static bool isShowStartPopup();
  static bool isShowExitPopup() { return ListenerReady; }
  static void SetStatusInside(std::vector<std::string> texts, bool isProcess);
  static void ResetProcessState();
  static void DrawDebugMenu();   // in AdsDebugMenu.cpp
  static void CloseDebugMenu();

  // Native messages.
  void onAdEvent(const std::string& text);
  void onInterstitialLoaded();
  void onInterstitialFailed();
  void onPolicyHandler(const std::string& text);
  void onShareHandler(const std::string& text);
  void onInternetConnection(const std::string& text);

  void Awake() override;
  void Update() override;
  void OnGUI() override;  // in AdsDebugMenu.cpp
  void OnDestroy() override;

  // The forward connections now held (0 to 5), for checks that they are never doubled.
  int forwardCount() const { return static_cast<int>(forwards_.size()); }
  bool pauseLoopRunning() const { return pauseLoop_.IsRunning(); }

 private:
  void StartStep();
  void TakeMirrorValues(bool withBridge);
  void SubscribeForwards();
  void UnsubscribeForwards();
  void ApplyAutoPause();
  void OnSceneLoaded();
  void SceneChangeCheck();
  void TimeScaleWatch(float scale);
  void OrientationWatch();
  void SubscribeLoaded();
  void UnsubscribeLoaded();
  static void NextStep();
  engine::Task StatusTimer(float interval);

  bool started_ = false;
  std::vector<std::pair<engine::Event<>*, engine::Event<>::Connection>> forwards_;
  bool pauseSubscribed_ = false;
  engine::Event<>::Connection sceneLoadedConnection_ = 0;
  bool hasSceneLoadedConnection_ = false;
  engine::TaskHandle pauseLoop_;
  engine::TaskHandle statusTimer_;
  static inline engine::Event<>::Connection loadedConnection_ = 0, failedConnection_ = 0;
};

}  // namespace ads
