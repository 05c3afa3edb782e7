/*
 * Runs the single advertising manager from start-up to teardown. Awake waits for the parsed
 * configuration, then StartStep claims Instance, registers the listeners and raises EndInit. From
 * then on Update compares scene, time scale and orientation with the last values seen and raises
 * events, which the forwards pass to NativeBridge. Native messages are raised as events or handed
 * to helpers. The status sequence alternates between NextStep and StatusTimer over static fields,
 * so SetStatusInside must reset them before each run.
 */
#include "ads/QvEvents.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <random>

#include "ads/Ad.h"
#include "ads/Internet.h"
#include "ads/PauseController.h"
#include "ads/Policy.h"
#include "ads/ServiceRandom.h"
#include "ads/Sharing.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"
#include "config/QvParseJsonConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"

namespace ads {

namespace {

// Serves as both the object's name and the address given to the bridge for its messages, so the
// two must stay equal.
constexpr const char* kObjectName = "QvEvents";
constexpr const char* kBootScene = "SceneCustomCode";
constexpr const char* kNoInterstitialMarker = "NoNewSceneInterstitial";
constexpr const char* kLastStartupDay = "LastStartupDay";
constexpr const char* kListenerKinds[] = {"banner", "interstitial", "video", "rewardedVideo", "sharing", "internet", "policy"};

}  // namespace

// Scene list ------------------------------------------------------------------------------------

AutoInterstitialScene::List AutoInterstitialScene::UpdateList(List source, bool fromInspector) {
  // With fromInspector false, a given source is returned untouched and a missing one is built from
  // the configured names. With it true, the source itself is edited: for configured A and records
  // A and B, A gets skip false and B gets skip true. A configured name without a record is not
  // added.
  std::shared_ptr<std::vector<std::string>> configured;
  if (const auto project = config::QvConfigsParser::QvParseJsonConfig::GetQvProjectInfo())
    configured = project->autoInterstitialScenes;
  if (!fromInspector) {
    if (source) return source;
    auto list = std::make_shared<std::vector<AutoInterstitialScene>>();
    if (configured)
      for (const std::string& name : *configured) list->emplace_back(name, false);
    // Without configured names this is an empty list, not null, and SceneChangeCheck then finds no
    // scene listed.
    return list;
  }
  List list = source ? source : std::make_shared<std::vector<AutoInterstitialScene>>();
  if (configured)
    for (AutoInterstitialScene& record : *list) {
      bool listed = false;
      for (const std::string& name : *configured) listed = listed || name == record.name;
      record.skip = !listed;
    }
  return list;
}

// Static operations -----------------------------------------------------------------------------

std::int32_t QvEvents::LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Month and day take two decimal places each, so different days give different numbers. tm_mon
  // counts from 0, so a value of 4 adds 500.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The connection is not kept, so a waiting callback stays on EndInit until ResetProcessState
// clears it.
void QvEvents::isInitPlugin(std::function<void()> callback) {
  if (isInit) callback();
  else EndInit.Connect(std::move(callback));
}

void QvEvents::onInterstitialFailedStatic() {
  if (QvEvents* q = Instance.get()) q->onInterstitialFailed();
}

bool QvEvents::isShowStartPopup() {
  if (!Instance.get()) return false;
  try {
    if (firstShow) return false;
    // Done before the online test, so ListenerReady, which isShowExitPopup returns, is refreshed
    // even when the popup is refused below.
    ListenerReady = NativeBridge::SetInterstitialListener(currentObjectName);
    // The desktop's reachability is what the internet check last found.
    if (shown || !InternetChecker::isInternet) return false;
    if (!ListenerReady) return false;
    // The default -1 equals no YYYYMMDD value, so a missing key counts as another day.
    const std::int32_t last = Instance.get()->engine().prefs().GetInt(kLastStartupDay, -1);
    const std::int32_t day = today ? today() : LocalDate();
    // The day is not stored here. NextStep stores it when a sequence ends with an interstitial
    // loaded, so a sequence without one leaves the day open.
    if (last != day) return true;
    // Remembers the refusal, so later calls return before they read the preferences.
    shown = true;
    return false;
  } catch (const std::exception& e) {
    EventsLog().Log(std::string("isShowStartPopup Error. Message: ") + e.what());
    return false;
  }
}

// Takes the first step at once. An empty list therefore ends within this call, with EndShowStatus
// raised and firstShow set.
void QvEvents::SetStatusInside(std::vector<std::string> texts, bool isProcess) {
  QvEvents* q = Instance.get();
  if (!q) {
    EventsLog().LogWarning("SetStatusInside: the manager has not started; no status sequence");
    return;
  }
  // One sequence at a time: the timer's state is shared, so a running one is stopped first.
  q->statusTimer_.Stop();
  acum = 0;
  TokenCancel = false;
  fastChange = false;
  statuses = std::move(texts);
  isProcessStatus = isProcess;
  // NextStep increments before it reads, so -1 makes index 0 the first text.
  indexStatus = -1;
  adsLoaded = false;
  // The end of a sequence drops these connections, so a later one has to make them again.
  q->SubscribeLoaded();
  NextStep();
}

void QvEvents::NextStep() {
  QvEvents* q = Instance.get();
  if (!q || !statuses) return;
  const auto count = static_cast<std::int32_t>(statuses->size());
  // After a load, a process sequence still goes through its remaining texts, with short waits. The
  // other kind jumps past the end: with 5 texts the index becomes 5, then 6, and the finishing
  // part runs.
  if (adsLoaded) {
    if (isProcessStatus) fastChange = true;
    else indexStatus = count;
  }
  ++indexStatus;
  if (indexStatus < count) {
    // An equal share of ALL_TIME for each text: 30 over 5 texts gives 6.
    const float a = static_cast<float>(ALL_TIME) / static_cast<float>(count);
    float wait = 0;
    if (fastChange) wait = static_cast<float>(std::uniform_int_distribution<int>(2, 3)(ServiceRandom()));
    else if (a > 0) wait = std::uniform_real_distribution<float>(a / 2, std::nextafter(a, a * 2))(ServiceRandom());
    // The text at index 0 is not announced here. The second argument grows as the wait shrinks:
    // with a at 6, a wait of 6 gives 0.75 and a wait of 3 gives 1.5.
    if (indexStatus != 0) ChangeStatus.Raise((*statuses)[static_cast<std::size_t>(indexStatus)], 0.75f * a / wait);
    q->statusTimer_ = q->StartTask(q->StatusTimer(wait));
    return;
  }
  // Disconnected first, so a load arriving later leaves adsLoaded and TokenCancel alone until the
  // next SubscribeLoaded.
  q->UnsubscribeLoaded();
  NativeBridge::RemoveInterstitialListener();
  // Handlers run before the day is stored and firstShow is set, so isShowStartPopup called from
  // one still sees the old values.
  EndShowStatus.Raise();
  if (adsLoaded) {
    q->engine().prefs().SetInt(kLastStartupDay, today ? today() : LocalDate());
    shown = true;
  }
  // Set with or without a loaded interstitial; isShowStartPopup then refuses until
  // ResetProcessState.
  firstShow = true;
}

// Waits in slices of deltaInterval so that TokenCancel is noticed at the next slice. An interval
// of 3 with slices of 0.5 takes six rounds.
engine::Task QvEvents::StatusTimer(float interval) {
  while (interval > acum && !TokenCancel) {
    acum += deltaInterval;
    co_await engine::WaitForSeconds{deltaInterval};
  }
  // Cleared before NextStep, which may start another timer on the same two fields.
  acum = 0;
  TokenCancel = false;
  NextStep();
}

// A nonzero loadedConnection_ means the handlers are connected, so repeated calls do not double
// them.
void QvEvents::SubscribeLoaded() {
  if (loadedConnection_) return;
  loadedConnection_ = InterstitialLoadedEvent.Connect([] {
    EventsLog().Log("interstitialLoadedEvent");
    adsLoaded = true;
    TokenCancel = true;
  });
  failedConnection_ = InterstitialFailedEvent.Connect([] {});
}

void QvEvents::UnsubscribeLoaded() {
  if (!loadedConnection_) return;
  InterstitialLoadedEvent.Disconnect(loadedConnection_);
  InterstitialFailedEvent.Disconnect(failedConnection_);
  loadedConnection_ = failedConnection_ = 0;
}

void QvEvents::ResetProcessState() {
  // Must come before Instance is reset, because the manager itself holds the forward connections.
  if (QvEvents* q = Instance.get()) q->UnsubscribeForwards();
  customCodeEnable = false;
  ccDebugMode = ccDebugMenu = ccHandleController = ccAutoInterstitial = ccAdAtStart = ccAutoPause = false;
  ccStartScreenOpacity = 0.95f;
  ccInterstitialDelay = 60;
  ccAutoInterstitialScenes.reset();
  Instance.reset();
  isInit = false;
  currentObjectName.clear();
  ListenerReady = shown = firstShow = adsLoaded = false;
  statuses.reset();
  indexStatus = 0;
  isProcessStatus = fastChange = TokenCancel = false;
  ALL_TIME = 30;
  acum = 0;
  deltaInterval = 0.5f;
  // A leftover id would make SubscribeLoaded return without connecting, although DisconnectAll
  // below has removed the handlers.
  loadedConnection_ = failedConnection_ = 0;
  for (engine::Event<>* e : {&NewSceneEvent, &PauseEvent, &ResumeEvent, &ApplicationInactiveEvent, &OrientationChangeEvent,
                             &InterstitialLoadedEvent, &InterstitialFailedEvent, &EndShowStatus, &EndInit})
    e->DisconnectAll();
  ChangeStatus.DisconnectAll();
  ShareMessage.DisconnectAll();
  today = nullptr;
  PauseController::ResetProcessState();
}

// Life cycle ------------------------------------------------------------------------------------

void QvEvents::Awake() {
  config::QvConfigsParser::QvParseJsonConfig::Ensure(engine());
  // The callback may outlive this object, so it holds a weak reference and does nothing once the
  // object is gone.
  engine::Weak<QvEvents> self = this;
  config::QvConfigsParser::QvParseJsonConfig::isParseEnd([self] {
    if (QvEvents* q = self.get()) q->StartStep();
  });
}

void QvEvents::StartStep() {
  if (started_) return;
  started_ = true;
  // The first manager to get here keeps the role. A later copy leaves before it touches the bridge
  // or any event.
  if (QvEvents* live = Instance.get(); live && live != this) {
    engine().Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(&gameObject());
  gameObject().SetName(kObjectName);
  currentObjectName = kObjectName;
  // False keeps the bridge and the forwards out of it, since the steps below set both up from the
  // values taken here.
  if (customCodeEnable) TakeMirrorValues(false);
  if (AutoInterstitial) {
    SubscribeForwards();
    autoInterstitialScenes = AutoInterstitialScene::UpdateList(autoInterstitialScenes, false);
  }
  ApplyAutoPause();
  SubscribeLoaded();
  NativeBridge::SetDebugMode(DebugMode);
  for (const char* kind : kListenerKinds) NativeBridge::AddAdListener(currentObjectName, kind);
  // Set before the raise, so isInitPlugin called from an EndInit handler runs its callback at
  // once.
  isInit = true;
  EndInit.Raise();
}

void QvEvents::OnDestroy() {
  // A removed copy must not shut down the pause controller that the live manager uses.
  if (Instance.get() != this) return;
  UnsubscribeForwards();
  if (hasSceneLoadedConnection_) engine().sceneLoaded.Disconnect(sceneLoadedConnection_);
  hasSceneLoadedConnection_ = false;
  PauseController::Deinit();
}

void QvEvents::TakeMirrorValues(bool withBridge) {
  DebugMode = ccDebugMode;
  DebugMenu = ccDebugMenu;
  HandleController = ccHandleController;
  AdAtStart = ccAdAtStart;
  StartScreenOpacity = ccStartScreenOpacity;
  InterstitialDelay = ccInterstitialDelay;
  // Asking the bridge first avoids repeating the call every frame while debug mode is on.
  if (withBridge && ccDebugMode && !NativeBridge::GetDebugMode()) NativeBridge::SetDebugMode(true);
  // Only a change reconnects the forwards; otherwise they would be rebuilt every frame.
  if (AutoInterstitial != ccAutoInterstitial) {
    AutoInterstitial = ccAutoInterstitial;
    if (withBridge) {
      UnsubscribeForwards();
      if (AutoInterstitial) SubscribeForwards();
    }
  }
  // Compares the shared pointers, not the scene names; both sides then refer to the same vector.
  if (autoInterstitialScenes != ccAutoInterstitialScenes) autoInterstitialScenes = ccAutoInterstitialScenes;
  AutoPause = ccAutoPause;
}

void QvEvents::SubscribeForwards() {
  // Makes a repeated call harmless: the old connections go before the five new ones are added.
  UnsubscribeForwards();
  forwards_.emplace_back(&NewSceneEvent, NewSceneEvent.Connect([] { NativeBridge::NewSceneEvent(); }));
  forwards_.emplace_back(&PauseEvent, PauseEvent.Connect([] { NativeBridge::PauseSceneEvent(); }));
  forwards_.emplace_back(&ResumeEvent, ResumeEvent.Connect([] { NativeBridge::ResumeSceneEvent(); }));
  forwards_.emplace_back(&ApplicationInactiveEvent,
                         ApplicationInactiveEvent.Connect([] { NativeBridge::ApplicationInactiveEvent(); }));
  forwards_.emplace_back(&OrientationChangeEvent,
                         OrientationChangeEvent.Connect([] { NativeBridge::OrientationChangeEvent(); }));
}

void QvEvents::UnsubscribeForwards() {
  for (auto& [event, connection] : forwards_) event->Disconnect(connection);
  forwards_.clear();
}

// The pause controller follows AutoPause whenever it changes, not only at start.
void QvEvents::ApplyAutoPause() {
  // pauseSubscribed_ holds the setting last applied, so the work below runs only on a change.
  if (AutoPause == pauseSubscribed_) return;
  pauseSubscribed_ = AutoPause;
  if (AutoPause) {
    // The handler captures this, so it has to be disconnected before the manager goes away.
    sceneLoadedConnection_ = engine().sceneLoaded.Connect([this](const engine::ActiveScene&) { OnSceneLoaded(); });
    hasSceneLoadedConnection_ = true;
    PauseController::Init(engine());
    return;
  }
  if (hasSceneLoadedConnection_) engine().sceneLoaded.Disconnect(sceneLoadedConnection_);
  hasSceneLoadedConnection_ = false;
  // Switched off during an interstitial: give the game back its time and sound now, since no
  // close will reach the controller any more.
  PauseController::ResumeApp();
  PauseController::Deinit();
  pauseLoop_.Stop();
}

void QvEvents::OnSceneLoaded() {
  // At most one pause loop runs, even when several scenes load while a pause is needed.
  if (!AutoPause || !PauseController::needToPause || pauseLoop_.IsRunning()) return;
  pauseLoop_ = StartTask(PauseController::SetPauseIfNecessery());
}

void QvEvents::Update() {
  if (!started_ || Instance.get() != this) return;
  // Taken before ApplyAutoPause, so a changed AutoPause applies in the same frame.
  if (customCodeEnable) TakeMirrorValues(true);
  ApplyAutoPause();
  // The summed time stays behind timeSinceLevelLoad within a scene and overtakes it when a load
  // restarts that clock: 40 against 0.1 runs the check.
  if (time >= engine().time().timeSinceLevelLoad) SceneChangeCheck();
  else time += engine().time().deltaTime;
  const float scale = engine().time().timeScale;
  if (scale != currentTimescale) TimeScaleWatch(scale);
  OrientationWatch();
}

void QvEvents::SceneChangeCheck() {
  const std::string newLevel = engine().activeScene().name;
  if (newLevel == currentLevel) return;
  // Neither the first scene seen nor the one entered from the boot scene raises the event.
  bool suppressed = currentLevel == kBootScene || currentLevel.empty();
  for (engine::GameObject* root : engine().RootObjects())
    if (!root->survivesSceneChange() && root->name() == kNoInterstitialMarker) suppressed = true;
  // A null list allows every scene; a non-null one allows only records with this name and skip
  // false.
  if (autoInterstitialScenes) {
    bool listed = false;
    for (const AutoInterstitialScene& record : *autoInterstitialScenes) listed = listed || (record.name == newLevel && !record.skip);
    if (!listed) suppressed = true;
  }
  // Recorded even when suppressed, so the same scene is not judged again as new.
  time = 0;
  currentLevel = newLevel;
  if (!suppressed && AutoInterstitial) NewSceneEvent.Raise();
}

// Only a rise from 0 raises ResumeEvent. A change from 1 to 0.5 is just recorded, and a drop to 0
// raises PauseEvent.
void QvEvents::TimeScaleWatch(float scale) {
  if (scale != 0.f) {
    const float old = currentTimescale;
    currentTimescale = scale;
    if (old == 0.f) ResumeEvent.Raise();
  } else {
    PauseEvent.Raise();
    currentTimescale = 0.f;
  }
}

void QvEvents::OrientationWatch() {
  std::string orientation = CurrentScreen().orientation;
  if (CurrentOrientation && *CurrentOrientation == orientation) return;
  CurrentOrientation = std::move(orientation);
  OrientationChangeEvent.Raise();
}

// Messages --------------------------------------------------------------------------------------

void QvEvents::onAdEvent(const std::string& text) { continueOnAdEvents(text, DebugMode); }
void QvEvents::onInterstitialLoaded() { InterstitialLoadedEvent.Raise(); }
void QvEvents::onInterstitialFailed() { InterstitialFailedEvent.Raise(); }
void QvEvents::onPolicyHandler(const std::string& text) { HandlePolicyMessage(text, DebugMode); }
void QvEvents::onShareHandler(const std::string& text) {
  // Runs first, so the Sharing events precede ShareMessage, which carries the raw text even when
  // it could not be decoded.
  HandleShareResult(text);
  ShareMessage.Raise(text);
}
void QvEvents::onInternetConnection(const std::string& text) { HandleInternetMessage(text); }

}  // namespace ads
