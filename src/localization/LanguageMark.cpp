/*
 * Switches a mark object on or off by comparing its code with the current language, on enabling
 * and after every language change.
 */
#include "localization/LanguageMark.h"

#include "localization/Words.h"

namespace localization {

void LanguageMark::Awake() {
  connection_ = Words::onLanguageChanged.Connect([this] { Show(); });
  subscribed_ = true;
}

void LanguageMark::OnDestroy() {
  if (subscribed_) Words::onLanguageChanged.Disconnect(connection_);
  subscribed_ = false;
}

void LanguageMark::Show() {
  if (mark) mark->SetActive(code == Words::GetLocalization());
}

}  // namespace localization
