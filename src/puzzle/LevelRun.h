// LevelRun: starts a level scene.
//
//   numberLevel            the level shown when no selection state exists (the scene opened
//                          directly); otherwise overwritten by the selection state's number
//   loadFifure             the level's figure loader
//   gridPreviewGeneration  builds the figure's preview
//   Run()                  once, when the scene starts: the canvas animator's trigger
//                          "levelRunEndGame" in free mode or once all levels are complete, else
//                          "levelRun" and the panel "previewPanel" opens; then the figure of level
//                          numberLevel loads and its preview is built
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class GridPreviewGeneration;
class LoadFigure;

class LevelRun : public engine::Component {
 public:
  int numberLevel = 0;
  LoadFigure* loadFifure = nullptr;
  GridPreviewGeneration* gridPreviewGeneration = nullptr;

  void Start() override { Run(); }
  void Run();
};

}  // namespace puzzle
