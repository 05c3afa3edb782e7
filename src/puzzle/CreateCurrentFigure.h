// CreateCurrentFigure: shows the painted figure in the preview containers.
//
//   Create()  removes the preview containers' cells, then builds the painted figure (if any)
//   Clear()   removes every cell the preview containers hold
//
#pragma once

#include "engine/core/Object.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/PreviewGenerator.h"

namespace puzzle {

class CreateCurrentFigure : public engine::Component {
 public:
  FigureToMatrix* figureToaMatrix = nullptr;
  IPreviewGenerator* gridPreviewGeneration = nullptr;

  void Create();
  void Clear();
};

}  // namespace puzzle
