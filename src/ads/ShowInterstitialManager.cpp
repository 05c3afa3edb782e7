/*
 * Offers a window before an interstitial and runs the countdown after it. A win, through the
 * WinState hook, or a loss of focus leads to ShowWindow, which opens the window only when IsReady
 * agrees. The window's buttons either open the pro version's address or close the window and show
 * the interstitial. When an interstitial closes, the Closed event restarts the countdown, which
 * sets its ready flag at the end.
 */
#include "ads/ShowInterstitialManager.h"

#include <algorithm>

#include "ads/Ad.h"
#include "engine/AddressOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "localization/Words.h"
#include "puzzle/WinState.h"
#include "shell/LazyInstance.h"

namespace ads {

namespace {

shell::LazyInstance<ShowInterstitialManager> gManager;
shell::LazyInstance<InterstitialContainer_Timer> gTimer;
// The scheduler that installed the win check's hook; only it takes the hook away again.
engine::Weak<ShowInterstitialManager> gHookOwner;

// Returns null after a warning when the scene has no timer. Callers then leave out the countdown
// but carry on with the rest.
InterstitialContainer_Timer* Countdown(engine::Component& asking, const char* step) {
  InterstitialContainer_Timer* timer = InterstitialContainer_Timer::Instance(asking.engine());
  if (!timer)
    engine::LogWarning("ShowInterstitialManager on \"" + asking.gameObject().Path() + "\": no InterstitialContainer_Timer in the scene; " +
                       step + " skips the countdown");
  return timer;
}

// The word for `key` in the player's language; the English text when the table has none.
std::string Word(const char* key, const char* english) {
  // GetWords reports a missing key with kNoWord, which must not reach the player.
  std::string word = localization::Words::GetWords(key);
  return word == localization::kNoWord ? std::string(english) : word;
}

}  // namespace

ShowInterstitialManager* ShowInterstitialManager::Instance(engine::Engine& engine) { return gManager.Get(engine); }

// Clears the hook whoever installed it, unlike OnDisable, which checks the owner.
void ShowInterstitialManager::ResetProcessState() {
  puzzle::WinState::SetShowWindowHook({});
  gHookOwner.reset();
}

void ShowInterstitialManager::Start() {
  startedAt_ = engine().time().realtimeSinceStartup;
  StartTask(Grace());
}

engine::Task ShowInterstitialManager::Grace() {
  // Counts real time, so a time scale of 0 does not lengthen the grace period.
  co_await engine::WaitForSecondsRealtime{float(initTimer)};
  isInit = true;
}

// The manager enabled last takes over the hook. Both callbacks hold weak references, so a call
// after destruction does nothing.
void ShowInterstitialManager::OnEnable() {
  if (!subscribed_) {
    closed_ = Ad::Interstitial::Closed.Connect([self = engine::Weak<ShowInterstitialManager>(this)] {
      if (ShowInterstitialManager* m = self.get()) m->OnClosed();
    });
    subscribed_ = true;
  }
  gHookOwner = this;
  puzzle::WinState::SetShowWindowHook([self = engine::Weak<ShowInterstitialManager>(this)](double delay) {
    if (ShowInterstitialManager* m = self.get(); m && m->isActiveAndEnabled()) m->ShowWindow(float(delay));
  });
}

void ShowInterstitialManager::OnDisable() {
  if (subscribed_) Ad::Interstitial::Closed.Disconnect(closed_);
  subscribed_ = false;
  // Another manager may have taken the hook since; removing it then would cut off that one.
  if (gHookOwner.get() == this) {
    puzzle::WinState::SetShowWindowHook({});
    gHookOwner.reset();
  }
}

// Reacts to the close of any interstitial, not only one started by ShowInterstitial, so the flag
// is cleared again here.
void ShowInterstitialManager::OnClosed() {
  if (InterstitialContainer_Timer* timer = Countdown(*this, "the close")) {
    timer->SetIsReady(false);
    timer->RunTimer();
  }
}

void ShowInterstitialManager::ShowWindow(float delay) { StartTask(ShowAfter(delay)); }

engine::Task ShowInterstitialManager::ShowAfter(float delay) {
  // Readiness is tested after this wait, so an interstitial that becomes ready during the delay
  // still counts.
  co_await engine::WaitForSeconds{delay};
  ShowWindow();
}

void ShowInterstitialManager::ShowWindow() {
  if (!IsReady()) return;
  if (window) window->SetActive(true);
}

bool ShowInterstitialManager::IsReady() const { return isInit && Ad::Interstitial::IsReady(); }

void ShowInterstitialManager::HideWindow() {
  if (window) window->SetActive(false);
}

void ShowInterstitialManager::ShowInterstitial() {
  // Without a timer only this step is left out; the interstitial is still requested.
  if (InterstitialContainer_Timer* timer = Countdown(*this, "ShowInterstitial")) timer->SetIsReady(false);
  Ad::Interstitial::Show();
  engine::LogInfo("ShowInterstitial");
}

void ShowInterstitialManager::GetProVersion() { engine::OpenAddress(engine(), urlProVersionIOS); }

bool ShowInterstitialManager::windowShown() const { return window && window->activeSelf(); }

// With an initTimer of 60, a start at 10 and the clock at 25, 45 seconds are left. A negative
// startedAt_ yields the whole period, and the clamp covers the moment between expiry and Grace
// setting isInit.
double ShowInterstitialManager::graceLeft() const {
  if (isInit) return 0;
  if (startedAt_ < 0) return initTimer;
  return std::max(0.0, double(initTimer) - (engine().time().realtimeSinceStartup - startedAt_));
}

// ---- countdown ------------------------------------------------------------------------------------

InterstitialContainer_Timer* InterstitialContainer_Timer::Instance(engine::Engine& engine) { return gTimer.Get(engine); }

void InterstitialContainer_Timer::RunTimer() {
  // Stops a countdown still under way, which would otherwise set isReady too early for the new
  // one.
  countdown_.Stop();
  countdown_ = StartTask(Count());
}

engine::Task InterstitialContainer_Timer::Count() {
  // Reads time again at each step, so a change during the countdown takes effect. A value of 0 or
  // less makes it ready without waiting.
  for (int i = 0; i < time; ++i) co_await engine::WaitForSecondsRealtime{1.f};
  isReady = true;
  engine::LogInfo("ReadyInterstitial");
}

// ---- pulse ------------------------------------------------------------------------------------------

void InterstitialContainer_ScaleBut::OnEnable() {
  butAnim_.Stop();
  butAnim_ = StartTask(Pulse());
}

void InterstitialContainer_ScaleBut::OnDisable() {
  butAnim_.Stop();
  // Stopping the task does not end a scale animation already handed to the tweens, so that is
  // cancelled separately.
  engine().tweens().CancelAll(&gameObject());
}

// Loops until OnDisable stops it. One cycle lasts three times toMaxScaleTime plus toMinScaleTime:
// 0.5 and 0.25 give 1.75 seconds. Waits and animations both use real time, which keeps them in
// step when the time scale changes.
engine::Task InterstitialContainer_ScaleBut::Pulse() {
  // Each animation runs out before its rest begins (the rest is the growing time both ways).
  for (;;) {
    engine().tweens().Scale(&gameObject(), maxScale, toMaxScaleTime, {.realtime = true});
    co_await engine::WaitForSecondsRealtime{toMaxScaleTime};
    co_await engine::WaitForSecondsRealtime{toMaxScaleTime};
    engine().tweens().Scale(&gameObject(), minScale, toMinScaleTime, {.realtime = true});
    co_await engine::WaitForSecondsRealtime{toMinScaleTime};
    co_await engine::WaitForSecondsRealtime{toMaxScaleTime};
  }
}

// ---- labels and buttons -------------------------------------------------------------------------

void InterstitialContainerLocalization::Update() {
  // Looked up every frame, so a change of language shows without reopening the window. Labels that
  // are not set are skipped.
  if (textText) textText->text = Word("ads_question", "Are you tired of all these ads? Do you want to remove them right now?");
  if (getProText) getProText->text = Word("get_pro", "Get Pro");
  if (cancelText) cancelText->text = Word("cancel", "Cancel");
}

void InterstitialContainerButton::Start() {
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) {
    engine::LogWarning("Interstitial window button on \"" + gameObject().Path() + "\": no Button to attach to");
    return;
  }
  click_.Attach(*button, [this] { Click(); });
}

void InterstitialContainerButton::Click() {
  // Looked up at the click, not in Start, so the manager may appear after the button does.
  if (ShowInterstitialManager* manager = ShowInterstitialManager::Instance(engine()))
    Apply(*manager);
  else
    engine::LogWarning("Interstitial window button on \"" + gameObject().Path() + "\": no ShowInterstitialManager in the scene");
}

void InterstitialContainer_GetPro::Apply(ShowInterstitialManager& manager) {
  manager.HideWindow();
  manager.GetProVersion();
}

void InterstitialContainer_Close::Apply(ShowInterstitialManager& manager) {
  // The window goes first, so it is not left open behind the interstitial.
  manager.HideWindow();
  manager.ShowInterstitial();
}

// Offers on leaving, not on return, so the window is already open when the player comes back.
void InterstitialContainer_FocusManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Offer();
}

void InterstitialContainer_FocusManager::OnApplicationPause(bool paused) {
  if (paused) Offer();
}

// Needs no readiness test, since ShowWindow makes it. If focus loss and pause both arrive, the
// second call finds the window already active.
void InterstitialContainer_FocusManager::Offer() {
  if (ShowInterstitialManager* manager = ShowInterstitialManager::Instance(engine()))
    manager->ShowWindow();
  else
    engine::LogWarning("InterstitialContainer_FocusManager on \"" + gameObject().Path() + "\": no ShowInterstitialManager in the scene");
}

}  // namespace ads
