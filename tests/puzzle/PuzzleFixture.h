// A playing grid built in code, as the grid generator builds it: cell (i, j) is Right when
// i * (columns + 1) + j is even, and every cell starts with the clear material.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/Triangle.h"

namespace puzzletest {

// Tests tell materials apart by the object, not the name: two calls with the same name give two
// different materials. The name only helps when debugging.
inline engine::MaterialRef MakeMaterial(std::string name) {
  auto m = std::make_shared<engine::Material>();
  m->name = std::move(name);
  return m;
}

// Keeps a reference to the engine, which must therefore outlive the grid. The engine owns the
// cells. The matrix is shared, so components given `Ref()` see the same cells.
struct TestGrid {
  engine::Engine& engine;
  puzzle::FaceMaterials materials{MakeMaterial("top"), MakeMaterial("left"), MakeMaterial("right"), MakeMaterial("clear")};
  std::shared_ptr<puzzle::CellMatrix> matrix = std::make_shared<puzzle::CellMatrix>();

  TestGrid(engine::Engine& e, int lines = 10, int columns = 10) : engine(e) {
    for (int i = 0; i < lines; ++i) {
      auto& row = matrix->emplace_back();
      for (int j = 0; j < columns; ++j) {
        engine::GameObject* cell = engine.CreateObject("Triangle_" + std::to_string(i * columns + j));
        auto* t = cell->AddComponent<puzzle::Triangle>();
        t->i = i;
        t->j = j;
        // With 10 columns (0, 0) gives 0, so Right; (0, 1) gives 1 and (1, 0) gives 11, both Left.
        // With an odd number of columns each line starts with Right.
        t->direction = (i * (columns + 1) + j) % 2 == 0 ? puzzle::Triangle::Direction::Right : puzzle::Triangle::Direction::Left;
        cell->AddComponent<engine::MeshRenderer>()->material = materials.clear;
        row.emplace_back(cell);
      }
    }
  }

  // Indices are not checked; they must lie inside the grid.
  engine::GameObject* Cell(int i, int j) const { return (*matrix)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].get(); }
  // Returns a reference, so assigning to it recolours the cell without any painter event.
  engine::MaterialRef& Material(int i, int j) const { return Cell(i, j)->GetComponent<engine::MeshRenderer>()->material; }
  puzzle::Triangle::Direction Direction(int i, int j) const { return Cell(i, j)->GetComponent<puzzle::Triangle>()->direction; }
  // Bypasses painter and history, so there is nothing to undo afterwards.
  void Paint(int i, int j, puzzle::Face face) const { Material(i, j) = materials.Of(face); }
  puzzle::CellMatrixRef Ref() const { return matrix; }
};

}  // namespace puzzletest
