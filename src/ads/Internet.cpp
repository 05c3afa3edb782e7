/*
 * Turns the bridge's connectivity reports into two events, which enabled checkers copy into the
 * shared isInternet flag. A checker asks the bridge for repeated checks only in a release build on
 * Android; otherwise it sets the flag true at once. The checkRunning flag and a weak owner
 * reference tie the stopping of a check to the checker that started it. The message window keeps
 * its own shown state and is not driven by these events.
 */
#include "ads/Internet.h"

#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"
#include "config/QvParseJsonConfig.h"
#include "engine/core/Engine.h"
#include "shell/LazyInstance.h"

namespace ads {

namespace {

constexpr int kCheckInterval = 5;

// The checker whose start began the repeating check; it alone stops it.
engine::Weak<InternetChecker>& CheckOwner() {
  static engine::Weak<InternetChecker> owner;
  return owner;
}
bool checkRunning = false;
bool onlineNoticeWritten = false;

}  // namespace

void Internet::CheckInternetAccess(const std::string& url) { NativeBridge::CheckInternetAccess(url); }
void Internet::StartInternetChecking(const std::string& url, int timeInterval) {
  NativeBridge::StartInternetChecking(url, timeInterval);
}
void Internet::StopInternetChecking() { NativeBridge::StopInternetChecking(); }

void HandleInternetMessage(std::string_view text) {
  if (text == "true") Internet::Succeeded.Raise();
  else Internet::NotEstablished.Raise();
}

bool InternetChecker::repeatingCheck() { return checkRunning; }

void InternetChecker::ResetProcessState() {
  isInternet = false;
  CheckOwner().reset();
  checkRunning = false;
  onlineNoticeWritten = false;
}

void InternetChecker::OnEnable() {
  succeeded_ = Internet::Succeeded.Connect([] { isInternet = true; });
  notEstablished_ = Internet::NotEstablished.Connect([] { isInternet = false; });
  // The first enable comes before Start, so it only connects the events and leaves Begin to Start;
  // Start does not run again, so a later enable must begin the check itself.
  if (startedOnce_) Begin();
}

void InternetChecker::Start() {
  startedOnce_ = true;
  Begin();
}

void InternetChecker::OnDisable() {
  Internet::Succeeded.Disconnect(succeeded_);
  Internet::NotEstablished.Disconnect(notEstablished_);
  End();
}

void InternetChecker::OnDestroy() { End(); }

void InternetChecker::Begin() {
  const auto build = config::QvConfigsParser::QvParseJsonConfig::GetQvBuildParams();
  if (!build || build->build_type != "release") {
    isInternet = true;
    return;
  }
  if (NativeBridge::Selected() != NativeKind::Android) {
    if (!onlineNoticeWritten) EventsLog().Log("InternetChecker: no native library; counting as online");
    onlineNoticeWritten = true;
    isInternet = true;
    return;
  }
  if (checkRunning && CheckOwner().get()) return;  // an owner gone without its OnDestroy frees the slot
  Internet::StartInternetChecking("", kCheckInterval);
  CheckOwner() = this;
  checkRunning = true;
}

void InternetChecker::End() {
  // OnDisable and OnDestroy may both arrive; the first call clears checkRunning, so the second
  // returns here. A checker that does not own the check also returns, leaving the owner's check
  // running.
  if (!checkRunning || CheckOwner().get() != this) return;
  Internet::StopInternetChecking();
  CheckOwner().reset();
  checkRunning = false;
}

InternetCheckerMessageManager* InternetCheckerMessageManager::Instance(engine::Engine& engine) {
  static shell::LazyInstance<InternetCheckerMessageManager> instance;
  return instance.Get(engine);
}

void InternetCheckerMessageManager::ShowMessage() {
  // A repeated call changes nothing until CloseMessage clears the flag, which is set even when no
  // window object is assigned.
  if (isShowMessage) return;
  if (messageObj) messageObj->SetActive(true);
  isShowMessage = true;
}

void InternetCheckerMessageManager::CloseMessage() {
  if (messageObj) messageObj->SetActive(false);
  isShowMessage = false;
}

}  // namespace ads
