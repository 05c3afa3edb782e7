// Script commands and the dump member of the puzzle's playing grid.
//
//   tapcell I J    taps the centre (the centroid of its triangle) of playing-grid cell (I, J) as the
//                  grid camera (TouchState.cam) draws it, through the `tap` command's real pointer
//                  path. Fails, naming the cell, when there is no grid, the cell is outside it, or
//                  another object is drawn over its centre or the centre is off the canvas.
//   scene NAME     loads the scene NAME of the build list and runs frames until it is active
//
//   dump member "grid": {"lines", "columns", "scale" and "offset" (the grid's zoom and its move in
//                  world units, [x, y], to a thousandth), "painted" (cells not clear), "figure" (the painted
//                  figure in the figure text format, "null" when nothing is painted)}; null without
//                  a grid. The faces are named by the scene's SaveFigure materials.
#pragma once

namespace app {

class DumpProviders;
class ScriptCommands;

void RegisterPuzzleCommands(ScriptCommands& commands, DumpProviders& dumps);

}  // namespace app
