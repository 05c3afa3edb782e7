/*
 * Checks codes against the fixed list and reduces a system language tag to one of them.
 */
#include "localization/Languages.h"

#include <algorithm>
#include <cctype>

namespace localization {

bool IsLanguageCode(std::string_view code) {
  return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

std::string CodeForSystemLanguage(std::string_view systemLanguage) {
  std::string lang;
  for (char c : systemLanguage) {
    // Only the part before the first separator counts: "pt_BR" gives "PT", "zh-Hant" gives "ZH".
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    lang += char(std::toupper(static_cast<unsigned char>(c)));
  }
  if (lang == "NN" || lang == "NO") return "NB";
  if (IsLanguageCode(lang)) return lang;
  return std::string(kUndefinedLanguage);
}

}  // namespace localization
