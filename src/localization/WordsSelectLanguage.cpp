/*
 * Decides which language Words uses. Awake records the device language and makes the instance
 * available to the static SetWords, which without one logs an error and changes nothing. SetWords
 * chooses among the stored pick, the device's code and English, while SetLanguage takes a new pick
 * and stores it. Both end in Words::SetLocalization, which notifies the labels.
 */
#include "localization/WordsSelectLanguage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "localization/Languages.h"
#include "localization/Words.h"

namespace localization {

void WordsSelectLanguage::Awake() {
  single_ = this;
  Words::UseResources(engine().resources());
  const engine::Input* input = engine::Input::Of(engine());
  deviceLanguage = input ? input->language() : std::string();
  deviceLocalization = CodeForSystemLanguage(deviceLanguage);
}

namespace {
// The picked language as stored: its position in kLanguageCodes, or none.
std::string StoredLanguage(engine::Engine& engine) {
  const int index = engine.prefs().GetInt(WordsSelectLanguage::kKey, -1);
  // Both -1 (nothing stored) and a position past the list give an empty string, which SetWords
  // treats as unsupported.
  return index >= 0 && index < int(kLanguageCodes.size()) ? std::string(kLanguageCodes[std::size_t(index)]) : std::string();
}
}  // namespace

void WordsSelectLanguage::SetWords(const std::vector<std::string>& supportedLanguage) {
  WordsSelectLanguage* chooser = single_.get();
  if (!chooser) {
    engine::LogError("Add a script \"WordsSelectLanguage\" in start scene!");
    return;
  }
  auto supported = [&](const std::string& code) {
    return !code.empty() && std::find(supportedLanguage.begin(), supportedLanguage.end(), code) != supportedLanguage.end();
  };
  const engine::Input* input = engine::Input::Of(chooser->engine());
  const std::string picked = input && input->languageOverridden() ? std::string() : StoredLanguage(chooser->engine());
  if (supported(picked))
    Words::SetLocalization(picked);
  else if (supported(chooser->deviceLocalization))
    Words::SetLocalization(chooser->deviceLocalization);
  else if (!supportedLanguage.empty())
    Words::SetLocalization("EN");
}

void WordsSelectLanguage::SetLanguage(std::string code) {
  if (!IsLanguageCode(code)) {
    engine::LogWarning("WordsSelectLanguage: unknown language code \"" + code + "\"");
    return;
  }
  const auto at = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
  // The stored number is a position, so new codes belong at the end of kLanguageCodes: "DE" is
  // stored as 1, and a code inserted before it would make that 1 mean another language.
  engine().prefs().SetInt(kKey, int(at - kLanguageCodes.begin()));
  Words::SetLocalization(std::move(code));
}

}  // namespace localization
