// The language codes the game knows and how a system language maps to one of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace localization {

inline constexpr std::array<std::string_view, 14> kLanguageCodes = {"EN", "DE", "IT", "ES", "PT", "PL", "FR",
                                                                    "ZH", "JA", "RU", "KO", "TR", "DA", "NB"};
inline constexpr std::string_view kUndefinedLanguage = "undefined";

bool IsLanguageCode(std::string_view code);

// The code for a system language as the engine's Input reports it: an ISO 639 code in any case,
// optionally with a region or script ("de", "ZH-CN", "pt_BR", "nb", "no"). Chinese of every script
// is "ZH"; Norwegian (nb, nn, no) is "NB"; a language without a code is "undefined".
std::string CodeForSystemLanguage(std::string_view systemLanguage);

}  // namespace localization
