// The build configuration file (qv_builds.txt) as the start parser reads it.
#include "FuzzText.h"
#include "config/WebParseJsonConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace config::ConfigsParser;
  BuildParamsInside store;
  if (WebParseJsonConfig::parseBuildParams(fuzz::Text(data, size), store)) (void)BuildParams::From(store);
  return 0;
}
