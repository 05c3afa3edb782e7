// SaveFigure: the level-authoring side — writes the painted figure as a figure text.
//
//   Save()      extracts the painted figure, logs its text and raises saveEvent with it
//   FigureText(figure, materials)  the text for any figure list ("null" when it is empty)
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class SaveFigure : public engine::Component {
 public:
  FigureToMatrix* figureToMatrix = nullptr;
  engine::MaterialRef topMaterial, leftMaterial, rightMaterial, clearMaterial;
  SaveEvent saveEvent;

  void Save();

  static std::string FigureText(const TriangleList& figure, const FaceMaterials& materials);
};

}  // namespace puzzle
