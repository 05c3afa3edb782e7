#include "app/LevelCommand.h"

#include <iostream>

#include "engine/DataFolders.h"
#include "puzzle/LevelTool.h"

namespace app {

int RunLevelCommand(const std::vector<std::string>& args, const Options& options) {
  std::string error;
  const auto assets = engine::FindAssetsFolder(options.assetsDir, &error);
  puzzle::LevelToolContext context{assets ? std::optional(engine::ResourcesRoot(*assets)) : std::nullopt, error,
                                   std::cout, std::cerr};
  const int code = puzzle::RunLevelTool(args, context);
  std::cout.flush();
  return code;
}

}  // namespace app
