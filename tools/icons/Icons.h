// The game's icons, drawn from a few shapes with supersampled coverage (antialiased edges on a
// transparent background). The icon tool writes them as PNGs into assets/resources/Image/.
//
//   DrawIcons()      every icon, by the file name it ships under ("cube" -> Image/cube.png)
//   DrawAppIcons()   the program's icon for the desktop's icon theme, one per size
//
// Single-colour icons (tick, lock, gear, back, the console's checkbox_true and checkbox_false) are
// white so the scene tints them through the Image's colour; the cube and the speakers carry their
// own colours and are drawn untinted.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace icons {

struct NamedIcon {
  std::string name;
  engine::Image image;
};

std::vector<NamedIcon> DrawIcons();

// The desktop icon (the cube) at the sizes desktops look for, named by size ("48x48").
std::vector<NamedIcon> DrawAppIcons();

}  // namespace icons
