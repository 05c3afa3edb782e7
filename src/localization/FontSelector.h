// FontSelector: which of two fonts suits a language, and the font of the Text label on its object.
//
// Fonts are family names of the engine's FontService (TextStyle::font). Left empty, they are taken
// from the system when the component is created: the design font is the service's default face
// (DejaVu Sans), the fallback font its CJK face (or the default face when there is none).
//
//   _DefaultFont           the design font
//   _ArialFont             the fallback font
//   useInEnglish           design font for "EN" (true)
//   useInRussian           design font for "RU" (false)
//   useInEveryLanguage     design font for every language (false)
//   useInLatinAndCyrillic  design font for every language written in Latin or Cyrillic letters,
//                          that is all but "ZH", "JA" and "KO" (false). DejaVu Sans covers them all,
//                          so this game's labels set it: CJK languages then get the CJK face.
//   GetFont(code) / GetFont()   (static) the font for a code / the current code, by the settings of
//                          the last FontSelector created (copied process-wide at its creation)
//   FontFor(code)          the same by this component's own settings
// The label on the same object (if any) gets FontFor(current code) when the component starts and
// on every language change.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace localization {

struct FontChoice {
  std::string arialFont;
  std::string defaultFont;
  bool useInEnglish = true;
  bool useInRussian = false;
  bool useInEveryLanguage = false;
  bool useInLatinAndCyrillic = false;

  const std::string& For(std::string_view code) const;
};

class FontSelector : public engine::Component {
 public:
  std::string _ArialFont;
  std::string _DefaultFont;
  bool useInEnglish = true;
  bool useInRussian = false;
  bool useInEveryLanguage = false;
  bool useInLatinAndCyrillic = false;

  static std::string GetFont(std::string_view code);
  static std::string GetFont();
  std::string FontFor(std::string_view code) const;

  // Back to the settings of a new component (for tests and tools).
  static void ResetShared() { shared_ = {}; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  FontChoice Choice() const;
  void ApplyToLabel();

  static inline FontChoice shared_;
  bool subscribed_ = false;
  engine::Event<>::Connection connection_ = 0;
};

}  // namespace localization
