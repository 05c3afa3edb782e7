// A playing grid built as a level scene builds it: a cell template (root, child 0 with Triangle and a
// triangle MeshRenderer in the clear material), a world container with a RectTransform and a
// GridLayout of √3/2 x 1/2 cells, and a GridGeneration that fills it when the engine starts it.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Layout.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/GridGeneration.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/Triangle.h"
#include "puzzle/PuzzleFixture.h"

namespace puzzletest {

inline const float kCellWidth = std::sqrt(3.f) / 2.f;
inline constexpr float kCellHeight = 0.5f;

// An inactive holder keeps template components from running, as a scene file's templates do.
// Copies carry registered components only, so the types are registered first.
inline engine::GameObject* MakeCellTemplate(engine::Engine& engine, const engine::MaterialRef& look, bool withTriangle = true) {
  engine::RegisterRenderTypes();
  puzzle::RegisterPuzzleTypes();
  engine::GameObject* holder = engine.CreateObject("__templates");
  holder->SetActive(false);
  engine::GameObject* root = engine.CreateObject("Cell", holder);
  engine::GameObject* cell = engine.CreateObject("Tri", root);
  if (withTriangle) cell->AddComponent<puzzle::Triangle>();
  auto* renderer = cell->AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::Mesh::Builtin("triangle");
  renderer->material = look;
  return root;
}

inline engine::GameObject* MakeGridContainer(engine::Engine& engine, const std::string& name, int columns, int lines) {
  engine::GameObject* container = engine.CreateObject(name);
  auto& rt = container->AddRect();
  rt.sizeDelta = {float(columns) * kCellWidth, float(lines) * kCellHeight};
  auto* layout = container->AddComponent<engine::ui::GridLayout>();
  layout->columns = columns;
  layout->cellSize = {kCellWidth, kCellHeight};
  return container;
}

struct GridScene {
  engine::Engine& engine;
  puzzle::FaceMaterials materials{MakeMaterial("top"), MakeMaterial("left"), MakeMaterial("right"), MakeMaterial("clear")};
  engine::GameObject* container = nullptr;
  puzzle::GridGeneration* generation = nullptr;
  int created = 0;  // createEvent raises
  puzzle::CellMatrixRef raised;

  GridScene(engine::Engine& e, int lines = 10, int columns = 10) : engine(e) {
    container = MakeGridContainer(engine, "Grid", columns, lines);
    generation = engine.CreateObject("Generator")->AddComponent<puzzle::GridGeneration>();
    generation->parent = container;
    generation->triangleTemplate = MakeCellTemplate(engine, materials.clear);
    generation->countLine = lines;
    generation->countColumn = columns;
    generation->createEvent.Connect([this](const puzzle::CellMatrixRef& m) {
      ++created;
      raised = m;
    });
  }

  engine::GameObject* Cell(int i, int j) const {
    return (*generation->trianglesMatrix)[std::size_t(i)][std::size_t(j)].get();
  }
  engine::MaterialRef& Material(int i, int j) const { return Cell(i, j)->GetComponent<engine::MeshRenderer>()->material; }
  // The centroid of the cell's triangle in world units, where a finger aiming at it lands.
  engine::Vec2 Centroid(int i, int j) const {
    const auto& mesh = *Cell(i, j)->GetComponent<engine::MeshRenderer>()->mesh;
    engine::Vec2 sum{};
    for (const auto& v : mesh.vertices) sum += v;
    return Cell(i, j)->WorldMatrix().Apply(sum / float(mesh.vertices.size()));
  }
};

}  // namespace puzzletest
