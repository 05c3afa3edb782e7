// Words: the process-wide word table of the current language (all static; no instances).
//
//   GetWords(key)          the value for `key` in the current language, "ERROR!" when there is none
//   SetLocalization(code)  make `code` current, drop the table, raise onLanguageChanged
//   GetLocalization()      the current code ("EN" at process start)
//   ReParse()              rebuild the current table now
//   GetKeys()              the keys of the current table in file order (built first if absent)
//   onLanguageChanged      raised after every SetLocalization
//   UseResources(r)        where tables are read from ("WORDS/" + code); components pass their
//                          engine's resources when they are created. Default: the source tree's.
//   Reset()                back to the process-start state (for tests and tools)
//
// The table is built on the first lookup after start or after a language change. A current code of
// "undefined" becomes "EN" when the table is built. A missing table gives an empty one: every
// lookup then logs "No translate to key <key>" and answers "ERROR!" (the empty key, " " and "\n"
// answer "ERROR!" silently, since labels without a key are common).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "localization/WordTable.h"

namespace localization {

inline constexpr std::string_view kNoWord = "ERROR!";

class Words {
 public:
  static std::string GetWords(std::string_view key);
  static void SetLocalization(std::string code);
  static std::string GetLocalization() { return loc_; }
  static void ReParse();
  static std::vector<std::string> GetKeys();
  static inline engine::Event<> onLanguageChanged;

  static void UseResources(const engine::Resources& resources);
  static void Reset();

 private:
  static void Build();

  static inline std::string loc_ = "EN";
  static inline std::optional<WordTable> dWords_;
  static inline std::optional<engine::Resources> resources_;
};

}  // namespace localization
