// The project configuration file (qv_project.txt) as the start parser reads it.
#include "FuzzText.h"
#include "config/WebParseJsonConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace config::ConfigsParser;
  ProjectInfoInside store;
  if (WebParseJsonConfig::parseProjectInfo(fuzz::Text(data, size), store)) (void)ProjectInfo::From(store);
  return 0;
}
