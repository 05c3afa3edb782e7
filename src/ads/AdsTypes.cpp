#include "ads/AdsTypes.h"

#include "ads/Internet.h"
#include "ads/PauseController.h"
#include "ads/QvEvents.h"
#include "ads/ServiceRandom.h"
#include "ads/Sharing.h"
#include "engine/core/Registry.h"
#include "shell/CloseMessageBut.h"

namespace ads {

void RegisterAdsTypes() {
  auto& r = engine::Registry::Instance();
  r.Register<QvEvents>("QvEvents", [](engine::TypeBuilder<QvEvents>& t) {
    t.Field("DebugMode", &QvEvents::DebugMode);
    t.Field("DebugMenu", &QvEvents::DebugMenu);
    t.Field("AutoInterstitial", &QvEvents::AutoInterstitial);
    t.Field("AutoPause", &QvEvents::AutoPause);
    t.Field("AdAtStart", &QvEvents::AdAtStart);
    t.Field("StartScreenOpacity", &QvEvents::StartScreenOpacity);
    t.Field("InterstitialDelay", &QvEvents::InterstitialDelay);
    t.Field("HandleController", &QvEvents::HandleController);
    t.Operation("onAdEvent", &QvEvents::onAdEvent);
    t.Operation("onInterstitialLoaded", &QvEvents::onInterstitialLoaded);
    t.Operation("onInterstitialFailed", &QvEvents::onInterstitialFailed);
    t.Operation("onPolicyHandler", &QvEvents::onPolicyHandler);
    t.Operation("onShareHandler", &QvEvents::onShareHandler);
    t.Operation("onInternetConnection", &QvEvents::onInternetConnection);
  });
  r.Register<InternetChecker>("InternetChecker", [](engine::TypeBuilder<InternetChecker>&) {});
  r.Register<InternetCheckerMessageManager>("InternetCheckerMessageManager",
                                            [](engine::TypeBuilder<InternetCheckerMessageManager>& t) {
                                              t.Field("messageObj", &InternetCheckerMessageManager::messageObj);
                                              t.Operation("ShowMessage", &InternetCheckerMessageManager::ShowMessage);
                                              t.Operation("CloseMessage", &InternetCheckerMessageManager::CloseMessage);
                                            });
  r.Register<ApplicationPauseManager>("ApplicationPauseManager", [](engine::TypeBuilder<ApplicationPauseManager>&) {});
  r.Register<shell::CloseMessageBut>("CloseMessageBut", [](engine::TypeBuilder<shell::CloseMessageBut>& t) {
    t.Operation("ShowMessage", &shell::CloseMessageBut::ShowMessage);
  });
}

void ResetAdsProcess(std::optional<std::uint32_t> seed) {
  QvEvents::ResetProcessState();
  InternetChecker::ResetProcessState();
  Sharing::ResetProcessState();
  SeedServiceRandom(seed ? *seed : std::random_device{}());
}

}  // namespace ads
