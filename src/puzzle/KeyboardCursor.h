// KeyboardCursor: paints by keyboard. The arrow keys move a cursor over the playing grid's cells
// (it shows on the first press, in the middle of the grid); Space or Return paints the cell under
// it with the chosen shade, as a tap on it would.
//
//   SetMatrix(matrix)   the playing grid (GridGeneration.createEvent)
//   cursor              the cursor's look: placed on the cell (its child, so it follows the grid
//                       when it moves or zooms), inactive until the first arrow key
//   controls            the desktop controls, whose gates hold here too (no screen animation, no
//                       blocking panel); touchState: painting as open as it is for fingers
//   runDrawEvent, selectTransformEvent(cell), endDrawEvent   raised for a paint in the order the
//                       touch input raises them (the scene wires them alike)
//   line, column        the cell under the cursor
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "puzzle/SetColor.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class DesktopControls;
class TouchState;

class KeyboardCursor : public engine::Component {
 public:
  CellMatrixRef matrix;
  engine::GameObject* cursor = nullptr;
  DesktopControls* controls = nullptr;
  TouchState* touchState = nullptr;
  engine::Event<> runDrawEvent;
  SelectTransformEvent selectTransformEvent;
  engine::Event<> endDrawEvent;
  int line = -1;
  int column = -1;

  void SetMatrix(const CellMatrixRef& cells) { matrix = cells; }
  void Update() override;

  // Moves the cursor by (lines, columns), kept inside the grid; the first move shows it in the middle.
  void Move(int lines, int columns);
  void Paint();

 private:
  engine::GameObject* Cell() const;
  void Place();
};

}  // namespace puzzle
