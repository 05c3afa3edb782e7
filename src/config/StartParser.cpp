/*
 * Waits for the configuration parser, then turns its results into process-wide flags and a
 * language list. Start registers OnParsingFinished, which runs at once if parsing is already over.
 * That method sets the flags and languages before EndStartScene begins its timed exit.
 */
#include "config/StartParser.h"

#include <algorithm>

#include "config/ParserTweeker.h"
#include "config/WebParseJsonConfig.h"
#include "engine/core/Engine.h"
#include "localization/WordsSelectLanguage.h"

namespace config::ConfigsParser {

// Project EN, FR, EN, DE with build DE, EN gives EN, DE.
std::vector<std::string> StartParser::SupportedLanguages(const TextList& project, const TextList& build) {
  std::vector<std::string> out;
  for (const auto& code : project) {
    if (!code) continue;  // an entry that was not a string names no language
    if (std::find(build.begin(), build.end(), code) == build.end()) continue;
    if (std::find(out.begin(), out.end(), *code) != out.end()) continue;
    out.push_back(*code);
  }
  return out;
}

void StartParser::ResetProcessState() {
  banner = screenshot = isTest = true;
}

void StartParser::Start() {
  if (!WebParseJsonConfig::instance && !WebParseJsonConfig::isInit) {
    engine().CreateObject("ConfigsParser")->AddComponent<WebParseJsonConfig>();
  }
  // The object may be destroyed before parsing ends; the weak handle then yields null, where a
  // captured `this` would dangle.
  WebParseJsonConfig::isParseEnd([self = engine::Weak<StartParser>(this)] {
    if (StartParser* parser = self.get()) parser->OnParsingFinished();
  });
}

void StartParser::OnParsingFinished() {
  ParserTweeker::Debug("OnParsingFinished");
  const ProjectInfo project = WebParseJsonConfig::GetProjectInfo().value_or(ProjectInfo{});
  const BuildParams build = WebParseJsonConfig::GetBuildParams().value_or(BuildParams{});
  banner = build.hasBanner;
  // The two flags exclude each other, and any other build type clears both.
  isTest = build.build_type == "test";
  screenshot = build.build_type == "screenshot";
  localization::WordsSelectLanguage::SetWords(SupportedLanguages(project.availableLanguages, build.language));
  parsingIsFinished = true;
  StartTask(EndStartScene());
}

engine::Task StartParser::EndStartScene() {
  ParserTweeker::Debug("EndStartScene");
  if (automaticlyLoadNextScene) {
    co_await engine::WaitForSeconds{0.1};
    // The next scene is the one after the active scene in build order.
    engine().LoadScene(engine().activeScene().buildIndex + 1);
    if (ParserTweeker::current.shallDestroy) engine().Destroy(&gameObject());
  } else if (ParserTweeker::current.shallDestroy) {
    co_await engine::WaitForSeconds{ParserTweeker::current.timeToDestroy};
    engine().Destroy(&gameObject());
  }
}

}  // namespace config::ConfigsParser
