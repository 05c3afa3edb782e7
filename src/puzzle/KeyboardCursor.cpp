/*
 * Lets the keyboard walk a marker over the grid and paint the cell under it. Update turns key
 * presses into Move and Paint; Move changes the line and column and has Place attach the marker to
 * that cell.
 */
#include "puzzle/KeyboardCursor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/DesktopControls.h"
#include "puzzle/TouchState.h"

namespace puzzle {

using engine::KeyCode;

engine::GameObject* KeyboardCursor::Cell() const {
  if (!matrix || line < 0 || std::size_t(line) >= matrix->size()) return nullptr;
  const auto& row = (*matrix)[std::size_t(line)];
  return column >= 0 && std::size_t(column) < row.size() ? row[std::size_t(column)].get() : nullptr;
}

void KeyboardCursor::Place() {
  engine::GameObject* cell = Cell();
  if (!cursor || !cell) return;
  cursor->SetParent(cell);
  // Zero rotation relative to the cell lets the marker take over the cell's own turn.
  cursor->transform.localPosition = {0, 0, 0};
  cursor->transform.localEulerAngles = {0, 0, 0};
  cursor->transform.localScale = {1, 1, 1};
  if (!cursor->activeSelf()) cursor->SetActive(true);
}

void KeyboardCursor::Move(int lines, int columns) {
  if (!matrix || matrix->empty()) return;
  const int count = int(matrix->size()), width = MatrixColumns(*matrix);
  if (width <= 0) return;
  if (line < 0 || column < 0) {
    line = count / 2, column = width / 2;
  } else {
    // Clamping stops the cursor at the edges instead of wrapping round.
    line = std::clamp(line + lines, 0, count - 1);
    column = std::clamp(column + columns, 0, width - 1);
  }
  Place();
}

void KeyboardCursor::Paint() {
  engine::GameObject* cell = Cell();
  const auto* triangle = cell ? cell->GetComponent<Triangle>() : nullptr;
  if (!triangle || !triangle->isActive || (touchState && !touchState->activeDraw)) return;
  // The three events form one whole stroke of a single cell, so the start and the end must enclose
  // the selection.
  runDrawEvent.Raise();
  selectTransformEvent.Raise(cell);
  endDrawEvent.Raise();
}

void KeyboardCursor::Update() {
  const auto* in = engine::Input::Of(engine());
  if (!in || (controls && !controls->Open())) return;
  if (in->GetKeyDown(KeyCode::UpArrow)) Move(-1, 0);
  if (in->GetKeyDown(KeyCode::DownArrow)) Move(1, 0);
  if (in->GetKeyDown(KeyCode::LeftArrow)) Move(0, -1);
  if (in->GetKeyDown(KeyCode::RightArrow)) Move(0, 1);
  if (line >= 0 && (in->GetKeyDown(KeyCode::Space) || in->GetKeyDown(KeyCode::Return))) Paint();
}

}  // namespace puzzle
