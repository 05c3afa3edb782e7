// WordsSelectLanguage: chooses the language once at start from the device language and the
// languages the build supports. Put one in the start scene; the last one created is `single`.
//
//   deviceLanguage       the system language as Input reports it, read at creation ("" without Input)
//   deviceLocalization   its code (see Languages.h), "undefined" before creation or when it has none
//   SetWords(supported)  (static) the language the player picked in the settings (stored under
//                        kKey) if `supported` holds it, unless --language names one for this run;
//                        else the device's code if `supported` holds it; else "EN" for a non-empty
//                        list (even one without "EN"); an empty list changes nothing
//   SetLanguage(code)    operation for the settings panel's language buttons: uses it and stores it
//                        (its position in kLanguageCodes); unknown codes are refused with a warning
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace localization {

class WordsSelectLanguage : public engine::Component {
 public:
  std::string deviceLanguage;
  std::string deviceLocalization = "undefined";

  static constexpr const char* kKey = "language";

  static void SetWords(const std::vector<std::string>& supportedLanguage);
  static WordsSelectLanguage* single() { return single_.get(); }

  void SetLanguage(std::string code);

  void Awake() override;

 private:
  static inline engine::Weak<WordsSelectLanguage> single_;
};

}  // namespace localization
