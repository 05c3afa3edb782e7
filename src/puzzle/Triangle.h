// The records shared by the puzzle core.
//
//   Triangle            component of every playing-grid cell: orientation, line, column, isActive
//   TriangleItem        one entry of a figure list or of an undo stroke (plain value)
//   TriangleCoordinate  a grid cell by line and column (tutorial lists)
//   TriangleList        a figure list: row-major over the figure's bounding box, clear cells included
//   CellMatrix          the playing grid's cells, [line][column]; shared by every component that
//                       receives the grid generator's created-grid event (CellMatrixRef)
//   CreateEvent, LoadDataFigureEvent, SaveEvent   the typed events of the grid and the figure tools
//
// A cell handle is the cell object proper (child 0 of a cell template): it carries the Triangle
// and the MeshRenderer whose material is the cell's current material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/core/Object.h"

namespace puzzle {

class Triangle : public engine::Component {
 public:
  enum class Direction : std::int32_t { Left = 0, Right = 1 };

  Direction direction = Direction::Left;  // set by the grid generator
  bool isActive = true;                   // the cell accepts painting
  int i = 0;                              // line, 0 = top
  int j = 0;                              // column, 0 = left
  engine::GameObject* shade = nullptr;    // optional overlay that dims the cell (tutorial lessons)
  engine::GameObject* glow = nullptr;     // optional overlay that lights the cell (CellGlow)
};

constexpr Triangle::Direction Reversed(Triangle::Direction d) {
  return d == Triangle::Direction::Left ? Triangle::Direction::Right : Triangle::Direction::Left;
}

struct TriangleItem {
  int i = 0;
  int j = 0;
  Triangle::Direction direction = Triangle::Direction::Left;
  engine::MaterialRef material;  // may be null: a level entry that named no known material

  TriangleItem() = default;
  TriangleItem(int i, int j, engine::MaterialRef material) : i(i), j(j), material(std::move(material)) {}
  TriangleItem(int i, int j, Triangle::Direction direction, engine::MaterialRef material)
      : i(i), j(j), direction(direction), material(std::move(material)) {}
};

struct TriangleCoordinate {
  int i = 0;
  int j = 0;
  bool operator==(const TriangleCoordinate&) const = default;
};

using TriangleList = std::vector<TriangleItem>;

// Weak handles: a cell destroyed before the matrix is dropped reads as an empty slot.
using CellHandle = engine::Weak<engine::GameObject>;
using CellMatrix = std::vector<std::vector<CellHandle>>;
using CellMatrixRef = std::shared_ptr<const CellMatrix>;

using CreateEvent = engine::Event<const CellMatrixRef&>;
using LoadDataFigureEvent = engine::Event<const TriangleList&>;
using SaveEvent = engine::Event<const std::string&>;

}  // namespace puzzle
