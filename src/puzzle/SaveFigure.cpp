/*
 * Turns painted cells into text: each cell's material is mapped to a face, then the entries are
 * written out. Save() supplies the input and passes the result on.
 */
#include "puzzle/SaveFigure.h"

#include "engine/core/Log.h"
#include "puzzle/FigureText.h"

namespace puzzle {

std::string SaveFigure::FigureText(const TriangleList& figure, const FaceMaterials& materials) {
  std::vector<FigureEntry> entries;
  entries.reserve(figure.size());
  for (const auto& item : figure) entries.push_back({item.i, item.j, item.direction, materials.FaceOf(item.material)});
  return WriteFigureText(entries);
}

void SaveFigure::Save() {
  FigureToMatrix* source = figureToMatrix;
  if (!source) {
    engine::LogError("SaveFigure: no figureToMatrix set, nothing saved");
    return;
  }
  // The braces fill FaceMaterials by position, so the order top, left, right, clear matters.
  const std::string text = FigureText(source->GetMatrixFigure(), {topMaterial, leftMaterial, rightMaterial, clearMaterial});
  engine::LogInfo(text);
  saveEvent.Raise(text);
}

}  // namespace puzzle
