/*
 * The privacy address is asked for twice: once at start, to decide whether the button stays
 * visible, and again on a press made while the internet flag is set, so the opened address is the
 * current one.
 */
#include "shell/PolicyButton.h"

#include "ads/Internet.h"
#include "ads/Policy.h"
#include "engine/AddressOpener.h"
#include "engine/core/Log.h"

namespace shell {

void PolicyButton::Start() {
  if (!engine::AddressRefusal(ads::Policy::GetPrivacyUrl()).empty()) gameObject().SetActive(false);
}

void PolicyButton::OnPolicy() {
  if (ads::InternetChecker::isInternet) {
    engine::OpenAddress(engine(), ads::Policy::GetPrivacyUrl());
    return;
  }
  if (auto* message = ads::InternetCheckerMessageManager::Instance(engine()))
    message->ShowMessage();
  else
    engine::LogWarning("PolicyButton: offline, and no no-internet message in this scene");
}

}  // namespace shell
