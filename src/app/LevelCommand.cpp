/*
 * Sends `render` to the engine-backed drawing code and every other level command to the puzzle's
 * own tools, which get the resources root and the standard streams.
 */
#include "app/LevelCommand.h"

#include <iostream>

#include "app/LevelRender.h"
#include "engine/core/DataFolders.h"
#include "puzzle/LevelTool.h"

namespace app {

int RunLevelCommand(const std::vector<std::string>& args, const Options& options) {
  // Drawing needs the engine's renderer, which the puzzle's tools do not reach.
  if (!args.empty() && args[0] == "render") return RunLevelRender({args.begin() + 1, args.end()}, options);
  std::string error;
  // A failed search does not end the command: the context then carries nullopt and the error text.
  const auto assets = engine::FindAssetsFolder(options.assetsDir, &error);
  puzzle::LevelToolContext context{assets ? std::optional(engine::ResourcesRoot(*assets)) : std::nullopt, error,
                                   std::cout, std::cerr};
  const int code = puzzle::RunLevelTool(args, context);
  std::cout.flush();
  return code;
}

}  // namespace app
