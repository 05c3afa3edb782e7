// The level tools behind `isopaint level ...`, writing to the given streams.
//
//   level show FILE|NUMBER   the figure as Load reads it, in the figure text format ("null" when
//                            empty); NUMBER is the resource "Levels/NUMBER"
//   level check FILE...      every fault of each level text with its entry index, or "FILE: ok"
//   (level render draws, so the app runs it: app/LevelRender.h; the usage text names it too)
//
// Exit codes: 0 success, 1 a file is malformed, missing or faulty, 2 a bad command line.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace puzzle {

struct LevelToolContext {
  std::optional<std::filesystem::path> resourcesRoot;  // for NUMBER arguments
  std::string resourcesError;                          // why there is no root, if there is none
  std::ostream& out;
  std::ostream& err;
};

int RunLevelTool(const std::vector<std::string>& args, const LevelToolContext& context);

std::string LevelToolUsage();

}  // namespace puzzle
