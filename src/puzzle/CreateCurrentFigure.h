// CreateCurrentFigure: shows the painted figure in the preview containers.
//
//   Create()  removes the preview containers' cells, then builds the painted figure (if any)
//   Clear()   removes every cell the preview containers hold
//
// `gridPreviewGeneration` is the preview generator: a component that implements IPreviewGenerator.
#pragma once

#include "engine/Object.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/PreviewGenerator.h"

namespace puzzle {

class CreateCurrentFigure : public engine::Component {
 public:
  engine::Weak<FigureToMatrix> figureToaMatrix;
  engine::Weak<engine::Component> gridPreviewGeneration;

  void Create();
  void Clear();

 private:
  IPreviewGenerator* Generator() const;
};

}  // namespace puzzle
