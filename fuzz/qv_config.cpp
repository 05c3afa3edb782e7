// Both configuration files as the service layer's reader takes them: the same bytes read as the
// build file and as the project file, and the snapshots made from what loaded.
#include "FuzzText.h"
#include "config/QvParseJsonConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace config::QvConfigsParser;
  const auto text = fuzz::Text(data, size);
  QvBuildParamsInside build;
  if (QvParseJsonConfig::parseBuildParams(text, build)) (void)QvBuildParams::From(build);
  QvProjectInfoInside project;
  if (QvParseJsonConfig::parseProjectInfo(text, project)) (void)QvProjectInfo::From(project);
  return 0;
}
