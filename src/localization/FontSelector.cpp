/*
 * Chooses between two font names by language code. Awake fills empty names and publishes the
 * settings to shared_, which the static GetFont reads; Start subscribes to language changes and
 * sets the label, and OnDestroy unsubscribes.
 */
#include "localization/FontSelector.h"

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "localization/Words.h"

namespace localization {

// A match on any rule is enough: "EN" with useInEnglish off still gets defaultFont through a
// broader flag. The reference points into this object.
const std::string& FontChoice::For(std::string_view code) const {
  if (code == "EN" && useInEnglish) return defaultFont;
  if ((code == "RU" && useInRussian) || useInEveryLanguage) return defaultFont;
  if (useInLatinAndCyrillic && code != "ZH" && code != "JA" && code != "KO") return defaultFont;
  return arialFont;
}

FontChoice FontSelector::Choice() const {
  return {_ArialFont, _DefaultFont, useInEnglish, useInRussian, useInEveryLanguage, useInLatinAndCyrillic};
}

std::string FontSelector::GetFont(std::string_view code) { return shared_.For(code); }
std::string FontSelector::GetFont() { return GetFont(Words::GetLocalization()); }
// Returns a copy, because Choice() is a temporary that dies with this statement.
std::string FontSelector::FontFor(std::string_view code) const { return Choice().For(code); }

void FontSelector::Awake() {
  if (const auto* fonts = engine().GetSystem<engine::FontService>()) {
    const auto names = fonts->FontNames();
    if (_DefaultFont.empty() && !names.empty()) _DefaultFont = names[0];
    if (_ArialFont.empty() && !names.empty()) _ArialFont = names.size() > 1 ? names[1] : names[0];
  }
  // Must follow the filling above, or the static lookups could return empty names.
  shared_ = Choice();
}

void FontSelector::Start() {
  connection_ = Words::onLanguageChanged.Connect([this] { ApplyToLabel(); });
  subscribed_ = true;
  ApplyToLabel();
}

void FontSelector::OnDestroy() {
  // The callback captures this, so it must not outlive the component.
  if (subscribed_) Words::onLanguageChanged.Disconnect(connection_);
  subscribed_ = false;
}

void FontSelector::ApplyToLabel() {
  if (auto* label = gameObject().GetComponent<engine::ui::Text>()) label->font = FontFor(Words::GetLocalization());
}

}  // namespace localization
