// `solve [I J]`: paints the current level's figure the way a player would, so a script can win any
// level. The figure's top-left cell goes to playing-grid cell (I, J) (default: the figure centred);
// cells outside the figure are cleared. Direction is not matched: a figure placed one cell off the
// level's orientation still wins (the win check compares coordinates and materials).
//
// Everything goes through the real input path, one action (press, then release on the next frame)
// at a time: a colour button is clicked (at its centre, as `click` does) whenever the painter does
// not hold the material needed next, and each cell is tapped at its triangle's centroid as drawn by
// the touch input's camera. Fails, naming what is wrong, when there is no level figure or grid, the
// figure does not fit at (I, J), a colour button is missing, covered or not interactable, a click
// does not select its material, or a cell is covered or does not accept paint.
#pragma once

namespace app {

class ScriptCommands;

void RegisterSolveCommand(ScriptCommands& commands);

}  // namespace app
