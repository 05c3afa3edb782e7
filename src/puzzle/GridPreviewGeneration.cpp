/*
 * Draws a figure list as a block of turned template copies, with a border one cell wide, in each
 * container. Create first takes the size from the list, which also sets the layouts' column
 * counts, and Generation then relies on those counts to place entries in the right rows.
 */
#include "puzzle/GridPreviewGeneration.h"

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Layout.h"
#include "puzzle/CellTurn.h"

namespace puzzle {

// An entry raises each count by at most one, so the result is the highest index plus one when new
// indices first appear as 0, 1, 2 and so on. A lone entry with i = 5 counts as one line.
FigureSize CountFigure(const TriangleList& figure) {
  FigureSize size;
  for (const TriangleItem& entry : figure) {
    if (entry.i >= size.lines) ++size.lines;
    if (entry.j >= size.columns) ++size.columns;
  }
  return size;
}

void GridPreviewGeneration::Create(const TriangleList& figure) {
  GetSize(&figure);
  Generation(&figure);
}

void GridPreviewGeneration::GetSize(const TriangleList* figure) {
  if (!figure) {
    engine::LogInfo("null");
    return;
  }
  const FigureSize size = CountFigure(*figure);
  countColumn = size.columns;
  countLine = size.lines;
  // The two extra columns hold the left and right border; without them the rows would wrap in the
  // wrong place.
  for (engine::GameObject* container : grid)
    if (auto* layout = container ? container->GetComponent<engine::ui::GridLayout>() : nullptr)
      layout->columns = countColumn + 2;
  engine::LogInfo("countColumn: " + std::to_string(countColumn) + " ,countLine: " + std::to_string(countLine));
}

void GridPreviewGeneration::Generation(const TriangleList* figure) {
  if (!figure) {
    engine::LogInfo("null");
    return;
  }
  if (figure->empty()) return;
  const int columns = countColumn, lines = countLine;
  engine::Vec3 angle{0, 0, figure->front().direction == Triangle::Direction::Right ? 180.f : 0.f};
  auto turn = [&angle] { angle.z = TurnHalf(angle.z); };

  for (int c = 0; c < columns + 2; ++c) {
    CreateInAll(angle, nullptr);
    turn();
  }
  // Each row must start turned against the one above. With 2 columns the 4 border cells end on the
  // starting angle, so one more turn is needed; with 3 columns the 5 turns already leave it
  // reversed.
  if (columns % 2 == 0) turn();
  std::size_t next = 0;
  for (int line = 0; line < lines; ++line) {
    CreateInAll(angle, nullptr);
    turn();
    for (int c = 0; c < columns; ++c) {
      // A short list leaves the rest of the box in the template's look instead of reading past it.
      CreateInAll(angle, next < figure->size() ? &(*figure)[next] : nullptr);
      ++next;
      turn();
    }
    CreateInAll(angle, nullptr);
    // No turn follows the right border cell itself, so the parity test is the opposite of the one
    // above: 2 columns give 3 turns, already reversed, while 3 columns give 4 and need this one.
    if (columns % 2 != 0) turn();
  }
  for (int c = 0; c < columns + 2; ++c) {
    CreateInAll(angle, nullptr);
    turn();
  }
}

void GridPreviewGeneration::CreateInAll(engine::Vec3 angle, const TriangleItem* entry) {
  for (engine::GameObject* container : grid) {
    engine::GameObject* root = Create({0, 0, 0}, angle, container);
    if (!entry || !entry->material || !root || root->children().empty()) continue;
    if (auto* renderer = root->children()[0]->GetComponent<engine::MeshRenderer>()) renderer->material = entry->material;
  }
}

engine::GameObject* GridPreviewGeneration::Create(engine::Vec3 position, engine::Vec3 angle, engine::GameObject* container) {
  if (!triangleTemplate) return nullptr;
  engine::GameObject* root = engine::Instantiate(*triangleTemplate, container);
  if (!root) return nullptr;
  root->SetName("Triangle_" + std::to_string(indexName));
  ++indexName;
  root->SetParent(container);
  root->transform.localScale = {1, 1, 1};
  root->transform.localPosition = position;
  root->transform.localEulerAngles = angle;
  return root;
}

}  // namespace puzzle
