// GridPreviewGeneration: shows a figure list with a one-cell border in every preview container.
//
//   Create(figure)             GetSize(&figure), then Generation(&figure)
//   GetSize(figure)            counts lines and columns, sets each container's GridLayout to
//                              countColumn + 2 columns, logs "countColumn: C ,countLine: L"
//   Generation(figure)         creates the (L + 2) x (C + 2) block row by row; cell (r, c) is turned
//                              z0 + 180 * (r + c), z0 = 180 when the first entry is Right, else 0
//   Create(position, angle, container)  one copy of triangleTemplate in `container`, root named
//                              "Triangle_" + indexName
//
// A null figure logs "null" and builds nothing. Every cell is created in each container of `grid`
// in array order before the next cell. Figure cells take their entry's material; border cells, and
// figure cells past the end of a short list, keep the template's.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "puzzle/PreviewGenerator.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class GridPreviewGeneration : public IPreviewGenerator {
 public:
  std::vector<engine::GameObject*> grid;
  engine::GameObject* triangleTemplate = nullptr;
  int countColumn = 10;
  int countLine = 10;
  int indexName = 0;  // never reset

  std::vector<engine::GameObject*> PreviewContainers() const override { return grid; }
  void Create(const TriangleList& figure) override;
  void GetSize(const TriangleList* figure);
  void Generation(const TriangleList* figure);
  engine::GameObject* Create(engine::Vec3 position, engine::Vec3 angle, engine::GameObject* container);

 private:
  // One cell in every container; `entry` is null for a border cell.
  void CreateInAll(engine::Vec3 angle, const TriangleItem* entry);
};

// Lines and columns of a figure list, counted the way both preview components count them.
struct FigureSize {
  int columns = 0;
  int lines = 0;
};
FigureSize CountFigure(const TriangleList& figure);

}  // namespace puzzle
