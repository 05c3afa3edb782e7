// TriangleState: the undo history. One stroke (draw-start to draw-end) is one step; each step
// holds the changed cells' materials before (old) and after (new) it, in painting order.
//
//   SetMatrix(matrix)        the playing grid (from the grid generator's createEvent)
//   ActiveSaveState()        draw-start: begins recording a stroke (again during one: nothing)
//   SaveOldState(cell)       before a cell changes (SetColor.oldStateEvent)
//   SaveNewState(cell)       after it changed (SetColor.newStateEvent)
//   DeactiveSaveState()      draw-end: stores the stroke, dropping any undone steps; a stroke that
//                            changed nothing is stored as an empty step
//   PrevState() / NextState()  undo / redo one step
//   Clear()                  empties the history
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

using Stroke = std::vector<TriangleItem>;  // absolute line i and column j of the grid; direction unused

class TriangleState : public engine::Component {
 public:
  enum class StateAction : std::int32_t { Prev = 0, Next = 1, None = 2 };

  bool isActiveSaveState = false;
  int nextIndex = 0;  // redo cursor into newTriangleStateList
  int prevIndex = 0;  // undo cursor into oldTriangleStateList
  std::vector<Stroke> newTriangleStateList;
  std::vector<Stroke> oldTriangleStateList;
  Stroke newTriangleItemList;
  Stroke oldTriangleItemList;
  StateAction stateAction = StateAction::None;

  void SetMatrix(const CellMatrixRef& matrix) { matrix_ = matrix; }
  void ActiveSaveState();
  void DeactiveSaveState();
  void SaveOldState(engine::GameObject* cell) { Record(oldTriangleItemList, cell); }
  void SaveNewState(engine::GameObject* cell) { Record(newTriangleItemList, cell); }
  void PrevState();
  void NextState();
  void Clear();

 private:
  void Record(Stroke& stroke, engine::GameObject* cell);
  static void SaveState(std::vector<Stroke>& history, Stroke& stroke, int currentIndex);
  void ApplyState(const std::vector<Stroke>& history, int currentIndex);
  CellMatrixRef matrix_;
};

}  // namespace puzzle
