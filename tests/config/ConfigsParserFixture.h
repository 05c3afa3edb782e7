// A clean start-parser process state for each test, a scratch data folder and the log lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ParserTweeker.h"
#include "config/StartParser.h"
#include "config/WebParseJsonConfig.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "localization/Words.h"

namespace configtest {

namespace cp = config::ConfigsParser;

class ConfigsParserTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // These four keep their state in statics that outlive a test. Resetting both before and after
  // means neither an earlier test nor a later one sees leftovers.
  static void Reset() {
    cp::WebParseJsonConfig::ResetProcessState();
    cp::StartParser::ResetProcessState();
    cp::ParserTweeker::ResetProcessState();
    localization::Words::Reset();
  }

  // An empty string leaves that file out, which is how a test sets up a missing file. Call this
  // before the parser reads, since it also points the parser at the scratch folder.
  void WriteFiles(const std::string& project, const std::string& build) {
    if (!project.empty()) data.Write("qv_project.txt", project);
    if (!build.empty()) data.Write("qv_builds.txt", build);
    cp::WebParseJsonConfig::dataFolder = data.Path().string();
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& l : log.Lines()) out.push_back(l.text);
    return out;
  }

  enginetest::ScratchFolder data;
  // Captures from the fixture's construction on, so it is already listening when SetUp runs.
  enginetest::LogCapture log;
};

inline const std::string kProjectEnRuDe = R"({"project_info": {"available_languages": ["EN", "RU", "DE"]}})";
inline const std::string kBuildDeEnTest = R"({"build_params": [{"language": ["DE", "EN"], "build_type": "test"}]})";

}  // namespace configtest
