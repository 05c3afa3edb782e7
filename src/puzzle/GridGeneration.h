// GridGeneration: builds the playing grid when the level scene starts.
//
//   Start()                  Init() then Generation(), once
//   Init()                   trianglesMatrix := countLine rows of countColumn empty slots
//   Generation()             creates the cells line by line, turning every other one by 180 degrees,
//                            and raises createEvent with the matrix
//   Create(position, angle)  one cell: a copy of triangleTemplate under `parent`, named
//                            "Triangle_" + indexName (root and child 0); returns the root
//   AddToMatrix(cell, i, j)  trianglesMatrix[i][j] := cell
//   ReverseAngle(angle)      flips `direction`; returns angle turned by 180 degrees about z
//
// Cells are not positioned here: `parent` is a grid layout with countColumn columns that places
// them in creation order. Cell (i, j) gets k = i * (countColumn + 1) + j: Right at rotation 0 when
// k is even, Left at 180 when k is odd.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class GridGeneration : public engine::Component {
 public:
  engine::GameObject* parent = nullptr;
  engine::GameObject* triangleTemplate = nullptr;
  int countColumn = 10;
  int countLine = 10;
  std::shared_ptr<CellMatrix> trianglesMatrix;
  int indexName = 0;  // never reset: names stay unique across rebuilds
  CreateEvent createEvent;
  Triangle::Direction direction = Triangle::Direction::Right;

  void Start() override;

  void Init();
  void Generation();
  engine::GameObject* Create(engine::Vec3 position, engine::Vec3 angle);
  void AddToMatrix(engine::GameObject* cell, int i, int j);
  engine::Vec3 ReverseAngle(engine::Vec3 angle);
};

}  // namespace puzzle
