/*
 * Holds the current language's words for the whole process and loads them lazily. SetLocalization
 * only drops the table and raises the event; the next GetWords or GetKeys calls Build, which reads
 * and checks the file and falls back to English. The language code, table and resources are shared
 * static state with no locking.
 */
#include "localization/Words.h"

#include <exception>
#include <optional>

#include "engine/core/DataFolders.h"
#include "engine/core/Log.h"

namespace localization {

namespace {

bool IsSilentKey(std::string_view key) { return key.empty() || key == " " || key == "\n"; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The leading byte gives the length in bytes; 0 marks a byte that cannot start a character,
    // such as the continuation bytes 0x80 to 0xBF.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 2) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes. C0 AF decodes to
    // 0x2F, below 0x80, so this overlong form is rejected.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

// The table of `code`, or why it cannot be used.
std::optional<WordTable> ReadTable(const engine::Resources& resources, const std::string& code, std::string& why) {
  engine::ResourceError error;
  const auto text = resources.LoadText("WORDS/" + code, &error);
  if (!text) return why = error.message.empty() ? "is missing" : error.message, std::nullopt;
  if (!IsUtf8(*text)) return why = "is not valid UTF-8", std::nullopt;
  WordTable table = ParseWordTable(*text);
  if (table.words.empty()) return why = "holds no entries", std::nullopt;
  return table;
}

}  // namespace

void Words::UseResources(const engine::Resources& resources) {
  // Every component passes its resources on creation; with the same root the parsed table is kept.
  if (resources_ && resources_->Root() == resources.Root()) return;
  resources_.emplace(resources.Root());
  dWords_.reset();  // a table read from another root is stale
}

void Words::Reset() {
  loc_ = "EN";
  dWords_.reset();
  resources_.reset();
  onLanguageChanged.DisconnectAll();
}

void Words::Build() {
  // An empty table is in place before any read, so after a failure dWords_ is still set and later
  // lookups simply miss instead of reading the file again.
  dWords_.emplace();
  if (loc_ == "undefined") loc_ = "EN";
  if (!resources_) resources_.emplace(engine::ResourcesRoot(engine::DefaultAssetsFolder()));
  std::string why;
  if (auto table = ReadTable(*resources_, loc_, why)) {
    *dWords_ = std::move(*table);
    return;
  }
  // A broken table must not blank every label or show replacement marks: English stands in.
  if (loc_ == "EN") {
    engine::LogError("word table \"WORDS/EN\" " + why + "; labels keep their designed text");
    return;
  }
  std::string englishWhy;
  auto english = ReadTable(*resources_, "EN", englishWhy);
  engine::LogError("word table \"WORDS/" + loc_ + "\" " + why +
                   (english ? "; showing English labels" : "; English is unusable too (" + englishWhy + ")"));
  // loc_ keeps the chosen code while the words are English, so GetLocalization still names the
  // player's language.
  if (english) *dWords_ = std::move(*english);
}

void Words::ReParse() { Build(); }

std::string Words::GetWords(std::string_view key) {
  try {
    if (!dWords_) Build();
    if (const std::string* value = dWords_->Find(key)) return *value;
    if (!IsSilentKey(key)) engine::LogInfo("No translate to key " + std::string(key));
  } catch (const std::exception&) {
    engine::LogError("Unexcepted error! Can't get translate for " + std::string(key));
  }
  return std::string(kNoWord);
}

void Words::SetLocalization(std::string code) {
  loc_ = std::move(code);
  dWords_.reset();
  // Raised last because listeners call GetWords straight away: with the new code set and the old
  // table gone, the first of them builds the new table.
  onLanguageChanged.Raise();
}

std::vector<std::string> Words::GetKeys() {
  if (!dWords_) Build();
  return dWords_->keys;
}

}  // namespace localization
