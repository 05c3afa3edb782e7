/*
 * Builds the grid as a matrix of cell handles and hands it to the listeners of createEvent. Start
 * sizes the matrix, then Generation fills it line by line through Create and AddToMatrix. The
 * angle and `direction` flip together after each cell, so a cell's stored direction matches its
 * rotation.
 */
#include "puzzle/GridGeneration.h"

#include <algorithm>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "puzzle/CellTurn.h"

namespace puzzle {

void GridGeneration::Start() {
  Init();
  Generation();
}

void GridGeneration::Init() {
  // A negative count from the scene makes an empty grid, not a huge allocation.
  const auto lines = static_cast<std::size_t>(std::max(0, countLine));
  const auto columns = static_cast<std::size_t>(std::max(0, countColumn));
  trianglesMatrix = std::make_shared<CellMatrix>(lines, std::vector<CellHandle>(columns));
}

// Init runs here only when no matrix exists yet, so a repeated call refills the slots of the
// present one at its present size.
void GridGeneration::Generation() {
  if (!trianglesMatrix) Init();
  const bool usable = triangleTemplate && !triangleTemplate->children().empty() && parent;
  if (!usable)
    engine::LogError("GridGeneration: " + gameObject().Path() +
                     ": needs a parent and a cell template with a child; no cells are made");
  engine::Vec3 angle{0, 0, 0};
  const int lines = static_cast<int>(trianglesMatrix->size());
  for (int i = 0; usable && i < lines; ++i) {
    const int columns = static_cast<int>((*trianglesMatrix)[static_cast<std::size_t>(i)].size());
    for (int j = 0; j < columns; ++j) {
      engine::GameObject* root = Create({0, 0, 0}, angle);
      engine::GameObject* cell = root && !root->children().empty() ? root->children()[0] : nullptr;
      if (auto* triangle = cell ? cell->GetComponent<Triangle>() : nullptr) {
        triangle->direction = direction;
        triangle->i = i;
        triangle->j = j;
      }
      AddToMatrix(cell, i, j);
      angle = ReverseAngle(angle);
    }
    // The extra turn per line is what makes an even column count a checkerboard.
    angle = ReverseAngle(angle);
  }
  // Raised after the last cell is stored, and also when no cells could be made; listeners then get
  // a matrix of empty slots.
  const CellMatrixRef matrix = trianglesMatrix;
  createEvent.Raise(matrix);
}

engine::GameObject* GridGeneration::Create(engine::Vec3 position, engine::Vec3 angle) {
  if (!triangleTemplate) return nullptr;
  engine::GameObject* root = engine::Instantiate(*triangleTemplate, parent);
  if (!root) return nullptr;
  const std::string name = "Triangle_" + std::to_string(indexName);
  root->SetName(name);
  if (!root->children().empty()) root->children()[0]->SetName(name);
  ++indexName;
  // Parenting comes before the local values, so that those written below are the final ones
  // relative to `parent`.
  root->SetParent(parent);
  root->transform.localScale = {1, 1, 1};
  root->transform.localPosition = position;
  root->transform.localEulerAngles = angle;
  return root;
}

// A position outside the matrix is ignored; the signs are tested first because a negative int cast
// to size_t becomes huge.
void GridGeneration::AddToMatrix(engine::GameObject* cell, int i, int j) {
  if (!trianglesMatrix || i < 0 || j < 0 || static_cast<std::size_t>(i) >= trianglesMatrix->size()) return;
  auto& line = (*trianglesMatrix)[static_cast<std::size_t>(i)];
  if (static_cast<std::size_t>(j) < line.size()) line[static_cast<std::size_t>(j)] = cell;
}

engine::Vec3 GridGeneration::ReverseAngle(engine::Vec3 angle) {
  direction = Reversed(direction);
  angle.z = TurnHalf(angle.z);
  return angle;
}

}  // namespace puzzle
