#include "app/LevelCommand.h"

#include <cstdio>

namespace app {

// Placeholder until the level tools land; they replace this file.
int RunLevelCommand(const std::vector<std::string>&, const Options&) { std::fputs("level: not available yet\n", stderr); return 2; }

}  // namespace app
