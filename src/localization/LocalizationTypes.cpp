/*
 * Makes the localization components known to the engine's registry. Each Register call pairs a
 * type name with a function that lists the fields and operations to expose. The names are plain
 * strings, separate from the C++ identifiers, so renaming a member in its class does not change
 * the name registered here.
 */
#include "localization/LocalizationTypes.h"

#include "engine/core/Registry.h"
#include "localization/FontSelector.h"
#include "localization/LabelWordSelector.h"
#include "localization/LanguageMark.h"
#include "localization/StoreNotice.h"
#include "localization/WordsSelectLanguage.h"

namespace localization {

void RegisterLocalizationTypes() {
  auto& r = engine::Registry::Instance();

  r.Register<WordsSelectLanguage>("WordsSelectLanguage", [](engine::TypeBuilder<WordsSelectLanguage>& t) {
    // Awake overwrites both fields from the engine's Input, so a value set before it does not
    // last.
    t.Field("deviceLanguage", &WordsSelectLanguage::deviceLanguage);
    t.Field("deviceLocalization", &WordsSelectLanguage::deviceLocalization);
    t.Operation("SetLanguage", &WordsSelectLanguage::SetLanguage);
  });

  r.Register<LabelWordSelector>("LabelWordSelector", [](engine::TypeBuilder<LabelWordSelector>& t) {
    // Writing key or arg as a field does not refresh a running label; the SetKey and SetArg
    // operations do the lookup as well.
    t.Field("key", &LabelWordSelector::key);
    t.Field("arg", &LabelWordSelector::arg);
    t.Field("result", &LabelWordSelector::result);
    t.Field("isReady", &LabelWordSelector::isReady);
    t.Operation("SetKey", &LabelWordSelector::SetKey);
    t.Operation("SetArg", &LabelWordSelector::SetArg);
  });

  r.Register<StoreNotice>("StoreNotice", [](engine::TypeBuilder<StoreNotice>& t) {
    t.Field("panel", &StoreNotice::panel);
    t.Field("label", &StoreNotice::label);
    t.Field("seconds", &StoreNotice::seconds);
    // Output of the component: Start clears it through Hide, and writing it does not open the
    // panel.
    t.Field("shownKey", &StoreNotice::shownKey);
  });

  r.Register<LanguageMark>("LanguageMark", [](engine::TypeBuilder<LanguageMark>& t) {
    t.Field("code", &LanguageMark::code);
    t.Field("mark", &LanguageMark::mark);
  });

  r.Register<FontSelector>("FontSelector", [](engine::TypeBuilder<FontSelector>& t) {
    t.Field("_ArialFont", &FontSelector::_ArialFont);
    t.Field("_DefaultFont", &FontSelector::_DefaultFont);
    t.Field("useInEnglish", &FontSelector::useInEnglish);
    t.Field("useInRussian", &FontSelector::useInRussian);
    t.Field("useInEveryLanguage", &FontSelector::useInEveryLanguage);
    t.Field("useInLatinAndCyrillic", &FontSelector::useInLatinAndCyrillic);
  });
}

}  // namespace localization
