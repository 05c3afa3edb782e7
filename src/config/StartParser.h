// StartParser: a start-scene component that waits for WebParseJsonConfig, hands the languages
// both configuration files list to the localization's language choice
// (WordsSelectLanguage::SetWords: the device language, or --language, when listed, else "EN"),
// and then loads the next scene or removes its object.
//
//   automaticlyLoadNextScene   set in the scene: load the next build-list scene 0.1 s after parsing
//   parsingIsFinished          true once the parsing step ran
//   banner / screenshot / isTest   process-wide results, true until parsing ends
//   SupportedLanguages(p, b)   p's languages that b also lists, in p's order, without repeats
//   ResetProcessState()        results back to their start values
//
// When no parser exists at its start, it creates the object "ConfigsParser" with one, so the
// start scene cannot wait forever for a parser nobody placed.
#pragma once

#include <string>
#include <vector>

#include "config/ConfigsParserTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace config::ConfigsParser {

class StartParser : public engine::Component {
 public:
  bool automaticlyLoadNextScene = false;
  bool parsingIsFinished = false;

  static inline bool banner = true;
  static inline bool screenshot = true;
  static inline bool isTest = true;

  static std::vector<std::string> SupportedLanguages(const TextList& project, const TextList& build);
  static void ResetProcessState();

  void Start() override;

 private:
  void OnParsingFinished();
  engine::Task EndStartScene();
};

}  // namespace config::ConfigsParser
