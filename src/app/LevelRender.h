// `isopaint level render FILE|NUMBER --png OUT`: the level's figure as the preview shows it (with
// its one-cell border, built by GridPreviewGeneration from assets/scenes/LevelPreview.json), drawn
// headless by a camera sized to the block and written to OUT as PNG.
//
// Exit codes: 0 written, 1 the level is missing, malformed or empty or OUT cannot be written,
// 2 a bad command line.
#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// `args` are the words after `render`.
int RunLevelRender(const std::vector<std::string>& args, const Options& options);

}  // namespace app
