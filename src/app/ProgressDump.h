// The level-progress members of the state dump (null when the scene has no such component):
//   "selection": {numberLevel, countLevels, isAllComplete, isFreeMode}   the selection state
//   "win":       {isWin, isActive}                                       the level's win state
//   "level":     {numberLevel, figure}   the level scene's number (LevelRun) and its figure in the
//                figure text format ("null" when none loaded); the painted figure is "grid.figure"
//   "tutorial":  {isRun, isInit0..4, readyStep0..4, countDrawTriangle, distanceMove, distanceZoom}
#pragma once

namespace app {

void RegisterProgressDump();

}  // namespace app
