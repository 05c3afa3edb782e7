/*
 * Keeps the two stores as function-local statics, built on the first Instance() call, and copies
 * them into snapshots that later store changes do not reach.
 */
#include "config/ConfigsParserTypes.h"

namespace config::ConfigsParser {

ProjectInfoInside& ProjectInfoInside::Instance() {
  static ProjectInfoInside store;
  return store;
}

BuildParamsInside& BuildParamsInside::Instance() {
  static BuildParamsInside store;
  return store;
}

ProjectInfo ProjectInfo::From(const ProjectInfoInside& store) {
  ProjectInfo info;
  // An absent list and an empty one look alike in the snapshot; absent elements stay absent.
  info.availableLanguages = store.availableLanguages.value_or(TextList{});
  info._loaded = store._loaded;
  return info;
}

BuildParams BuildParams::From(const BuildParamsInside& store) {
  BuildParams params;
  params.language = store.language.value_or(TextList{});
  params.build_type = store.build_type.value_or(std::string{});
  params._loaded = store._loaded;
  return params;
}

}  // namespace config::ConfigsParser
