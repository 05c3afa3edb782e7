// `isopaint level ...`: the level tools. `args` are the words after `level`; returns the exit code.
#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

int RunLevelCommand(const std::vector<std::string>& args, const Options& options);

}  // namespace app
