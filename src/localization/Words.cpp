#include "localization/Words.h"

#include <exception>

#include "engine/core/DataFolders.h"
#include "engine/core/Log.h"

namespace localization {

namespace {

bool IsSilentKey(std::string_view key) { return key.empty() || key == " " || key == "\n"; }

}  // namespace

void Words::UseResources(const engine::Resources& resources) {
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
  dWords_.emplace();
  if (loc_ == "undefined") loc_ = "EN";
  if (!resources_) resources_.emplace(engine::ResourcesRoot(engine::DefaultAssetsFolder()));
  if (auto text = resources_->LoadText("WORDS/" + loc_)) *dWords_ = ParseWordTable(*text);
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
  onLanguageChanged.Raise();
}

std::vector<std::string> Words::GetKeys() {
  if (!dWords_) Build();
  return dWords_->keys;
}

}  // namespace localization
