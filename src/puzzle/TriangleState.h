// TriangleState: the undo history. One stroke (draw-start to draw-end) is one step; each step
// holds the changed cells' materials before (old) and after (new) it, in painting order.
//
//   SetMatrix(matrix)        the playing grid (from the grid generator's createEvent)
//   ActiveSaveState()        draw-start: begins recording a stroke (again during one: nothing)
//   SaveOldState(cell)       before a cell changes (SetColor.oldStateEvent)
//   SaveNewState(cell)       after it changed (SetColor.newStateEvent)
//   DeactiveSaveState()      draw-end: stores the stroke, dropping any undone steps; a stroke that
//                            changed no cell is no step
//   PrevState() / NextState()  undo / redo one step; nothing when there is none to undo / redo
//   Clear()                  empties the history
//   AppliedSteps()           how many steps the grid shows (the rest are undone)
//   CanUndo() / CanRedo()    a step to undo / to redo exists
//   Steps()                  the history as pairs of before- and after-strokes, oldest first
//   Restore(steps, applied)  replaces the history with `steps` and paints the after-values of the
//                            first `applied` of them onto the grid, in order (a resumed drawing)
//   changeEvent              raised after every stored step, undo, redo, Clear and Restore
//   undoGroup / redoGroup    optional: groups (on the undo and redo buttons) made non-interactable
//                            and faded while there is nothing to undo / redo
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace engine::ui {
class CanvasGroup;
}

namespace puzzle {

using Stroke = std::vector<TriangleItem>;  // absolute line i and column j of the grid; direction unused

// One step as a pair: the cells' materials before it and after it.
struct HistoryStep {
  Stroke before;
  Stroke after;
};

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
  engine::Event<> changeEvent;
  engine::ui::CanvasGroup* undoGroup = nullptr;
  engine::ui::CanvasGroup* redoGroup = nullptr;

  void Start() override { ShowAvailability(); }

  void SetMatrix(const CellMatrixRef& matrix) { matrix_ = matrix; }
  void ActiveSaveState();
  void DeactiveSaveState();
  void SaveOldState(engine::GameObject* cell) { Record(oldTriangleItemList, cell); }
  void SaveNewState(engine::GameObject* cell) { Record(newTriangleItemList, cell); }
  void PrevState();
  void NextState();
  void Clear();

  int AppliedSteps() const;
  bool CanUndo() const { return AppliedSteps() > 0; }
  bool CanRedo() const { return AppliedSteps() < static_cast<int>(newTriangleStateList.size()); }
  std::vector<HistoryStep> Steps() const;
  void Restore(std::vector<HistoryStep> steps, int applied);

 private:
  void Record(Stroke& stroke, engine::GameObject* cell);
  static void SaveState(std::vector<Stroke>& history, Stroke& stroke, int currentIndex);
  void ApplyState(const std::vector<Stroke>& history, int currentIndex);
  void Changed();
  void ShowAvailability();
  CellMatrixRef matrix_;
};

}  // namespace puzzle
