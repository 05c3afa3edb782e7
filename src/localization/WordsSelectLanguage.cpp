#include "localization/WordsSelectLanguage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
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

void WordsSelectLanguage::SetWords(const std::vector<std::string>& supportedLanguage) {
  const WordsSelectLanguage* chooser = single_.get();
  if (!chooser) {
    engine::LogError("Add a script \"WordsSelectLanguage\" in start scene!");
    return;
  }
  if (std::find(supportedLanguage.begin(), supportedLanguage.end(), chooser->deviceLocalization) !=
      supportedLanguage.end())
    Words::SetLocalization(chooser->deviceLocalization);
  else if (!supportedLanguage.empty())
    Words::SetLocalization("EN");
}

void WordsSelectLanguage::SetLanguage(std::string code) {
  if (!IsLanguageCode(code)) {
    engine::LogWarning("WordsSelectLanguage: unknown language code \"" + code + "\"");
    return;
  }
  Words::SetLocalization(std::move(code));
}

}  // namespace localization
