/*
 * Fills the component registry with the advertising layer's types and returns the layer's
 * process-wide state to its start. Each Register call pairs a text name with a callback that
 * lists, through member pointers, the fields and operations reachable by name; an empty callback
 * lists none. The reset runs the static resets of several classes, drops the debug menu and
 * finally reseeds the random numbers.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsDebugMenu.h"
#include "ads/Internet.h"
#include "ads/PauseController.h"
#include "ads/QvEvents.h"
#include "ads/ServiceRandom.h"
#include "ads/ShowInterstitialManager.h"
#include "ads/Sharing.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "shell/CloseMessageBut.h"

namespace ads {

void RegisterAdsTypes() {
  auto& r = engine::Registry::Instance();
  // The compiler checks the member pointers but not the quoted names. Renaming a C++ member can
  // leave its quoted name as it was, so whatever refers to it by text is unaffected; changing the
  // quoted name breaks such references.
  r.Register<QvEvents>("QvEvents", [](engine::TypeBuilder<QvEvents>& t) {
    t.Field("DebugMode", &QvEvents::DebugMode);
    t.Field("DebugMenu", &QvEvents::DebugMenu);
    t.Field("AutoInterstitial", &QvEvents::AutoInterstitial);
    t.Field("AutoPause", &QvEvents::AutoPause);
    t.Field("AdAtStart", &QvEvents::AdAtStart);
    t.Field("StartScreenOpacity", &QvEvents::StartScreenOpacity);
    t.Field("InterstitialDelay", &QvEvents::InterstitialDelay);
    t.Field("HandleController", &QvEvents::HandleController);
    // The handler names are the message names the native library uses, such as "onAdEvent" and
    // "onInternetConnection", so they must match them letter for letter.
    t.Operation("onAdEvent", &QvEvents::onAdEvent);
    t.Operation("onInterstitialLoaded", &QvEvents::onInterstitialLoaded);
    t.Operation("onInterstitialFailed", &QvEvents::onInterstitialFailed);
    t.Operation("onPolicyHandler", &QvEvents::onPolicyHandler);
    t.Operation("onShareHandler", &QvEvents::onShareHandler);
    t.Operation("onInternetConnection", &QvEvents::onInternetConnection);
  });
  // Nothing to list: the checker's result is the static isInternet, and its other state is private
  // and set by its own lifecycle calls.
  r.Register<InternetChecker>("InternetChecker", [](engine::TypeBuilder<InternetChecker>&) {});
  r.Register<InternetCheckerMessageManager>("InternetCheckerMessageManager",
                                            [](engine::TypeBuilder<InternetCheckerMessageManager>& t) {
                                              t.Field("messageObj", &InternetCheckerMessageManager::messageObj);
                                              t.Operation("ShowMessage", &InternetCheckerMessageManager::ShowMessage);
                                              t.Operation("CloseMessage", &InternetCheckerMessageManager::CloseMessage);
                                            });
  r.Register<ApplicationPauseManager>("ApplicationPauseManager", [](engine::TypeBuilder<ApplicationPauseManager>&) {});
  r.Register<ShowInterstitialManager>("ShowInterstitialManager", [](engine::TypeBuilder<ShowInterstitialManager>& t) {
    t.Field("window", &ShowInterstitialManager::window);
    t.Field("initTimer", &ShowInterstitialManager::initTimer);
    t.Field("urlProVersionIOS", &ShowInterstitialManager::urlProVersionIOS);
    // The cast names the form without parameters; a bare member pointer would be ambiguous to the
    // template if the class declares ShowWindow more than once.
    t.Operation("ShowWindow", static_cast<void (ShowInterstitialManager::*)()>(&ShowInterstitialManager::ShowWindow));
    t.Operation("HideWindow", &ShowInterstitialManager::HideWindow);
    t.Operation("ShowInterstitial", &ShowInterstitialManager::ShowInterstitial);
    t.Operation("GetProVersion", &ShowInterstitialManager::GetProVersion);
  });
  r.Register<InterstitialContainer_Timer>("InterstitialContainer_Timer", [](engine::TypeBuilder<InterstitialContainer_Timer>& t) {
    t.Field("time", &InterstitialContainer_Timer::time);
    t.Operation("RunTimer", &InterstitialContainer_Timer::RunTimer);
  });
  r.Register<InterstitialContainer_ScaleBut>("InterstitialContainer_ScaleBut",
                                             [](engine::TypeBuilder<InterstitialContainer_ScaleBut>& t) {
                                               t.Field("minScale", &InterstitialContainer_ScaleBut::minScale);
                                               t.Field("maxScale", &InterstitialContainer_ScaleBut::maxScale);
                                               t.Field("toMinScaleTime", &InterstitialContainer_ScaleBut::toMinScaleTime);
                                               t.Field("toMaxScaleTime", &InterstitialContainer_ScaleBut::toMaxScaleTime);
                                             });
  r.Register<InterstitialContainerLocalization>("InterstitialContainerLocalization",
                                                [](engine::TypeBuilder<InterstitialContainerLocalization>& t) {
                                                  t.Field("textText", &InterstitialContainerLocalization::textText);
                                                  t.Field("getProText", &InterstitialContainerLocalization::getProText);
                                                  t.Field("cancelText", &InterstitialContainerLocalization::cancelText);
                                                });
  r.Register<InterstitialContainer_GetPro>("InterstitialContainer_GetPro", [](engine::TypeBuilder<InterstitialContainer_GetPro>&) {});
  r.Register<InterstitialContainer_Close>("InterstitialContainer_Close", [](engine::TypeBuilder<InterstitialContainer_Close>&) {});
  r.Register<InterstitialContainer_FocusManager>("InterstitialContainer_FocusManager",
                                                 [](engine::TypeBuilder<InterstitialContainer_FocusManager>&) {});
  // The class lives in the shell namespace, but the registered name carries no qualifier, so text
  // references use the bare "CloseMessageBut".
  r.Register<shell::CloseMessageBut>("CloseMessageBut", [](engine::TypeBuilder<shell::CloseMessageBut>& t) {
    t.Operation("ShowMessage", &shell::CloseMessageBut::ShowMessage);
  });
}

// Belongs in the gap between runs: InternetChecker's reset only clears its flags and owner and
// sends no stop to the bridge, so a checker still live would no longer stop the check it began.
void ResetAdsProcess(std::optional<std::uint32_t> seed) {
  QvEvents::ResetProcessState();
  ResetAdsDebugMenu();
  InternetChecker::ResetProcessState();
  ShowInterstitialManager::ResetProcessState();
  Sharing::ResetProcessState();
  // The optional is tested for presence, not value, so a seed of 0 counts: it gives
  // SeedServiceRandom(0) and repeatable numbers, while no seed at all takes one from
  // std::random_device.
  SeedServiceRandom(seed ? *seed : std::random_device{}());
}

}  // namespace ads
