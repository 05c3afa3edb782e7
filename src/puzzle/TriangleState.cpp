#include "puzzle/TriangleState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "puzzle/CellMatrix.h"

namespace puzzle {

void TriangleState::ActiveSaveState() {
  if (isActiveSaveState) return;
  isActiveSaveState = true;
  newTriangleItemList.clear();
  oldTriangleItemList.clear();
}

void TriangleState::Record(Stroke& stroke, engine::GameObject* cell) {
  if (!matrix_) return;
  const auto at = FindCell(*matrix_, cell);
  // A cell outside the grid is not recorded: recording it as cell (0, 0) would let an undo
  // repaint a cell the stroke never touched. Old and new skip it alike, so they stay paired.
  if (!at) {
    engine::LogWarning("TriangleState: a cell outside the grid was painted; it is not recorded");
    return;
  }
  const auto* renderer = CellRenderer(cell);
  stroke.emplace_back(at->i, at->j, renderer ? renderer->material : nullptr);
}

void TriangleState::DeactiveSaveState() {
  if (!isActiveSaveState) return;
  isActiveSaveState = false;
  // A stroke that changed nothing would cost the player an Undo press that shows nothing.
  if (newTriangleItemList.empty() && oldTriangleItemList.empty()) return;
  // After an undo the cursors point at the undone step, which the new stroke replaces; after a redo
  // at the step just redone, which the new stroke follows; otherwise one past the last step.
  if (stateAction != StateAction::Prev) {
    ++nextIndex;
    ++prevIndex;
  }
  SaveState(newTriangleStateList, newTriangleItemList, nextIndex);
  SaveState(oldTriangleStateList, oldTriangleItemList, prevIndex);
  // One past the new step, so it counts as applied (a redo offered now would redo nothing, and a
  // stored drawing would leave the stroke out when it is resumed).
  if (stateAction != StateAction::None) {
    ++nextIndex;
    ++prevIndex;
  }
  stateAction = StateAction::None;
  Changed();
}

void TriangleState::SaveState(std::vector<Stroke>& history, Stroke& stroke, int currentIndex) {
  // An undo on an empty history leaves the cursor at -1; nothing lies before position 0.
  const std::size_t keep = currentIndex < 0 ? 0 : static_cast<std::size_t>(currentIndex);
  if (history.size() > keep) history.resize(keep);
  history.push_back(std::move(stroke));
  stroke.clear();
}

void TriangleState::PrevState() {
  if (!CanUndo()) return;
  if (stateAction == StateAction::Prev) {
    --nextIndex;
    --prevIndex;
  }
  stateAction = StateAction::Prev;
  if (prevIndex <= 0) nextIndex = prevIndex = 0;
  const int last = static_cast<int>(oldTriangleStateList.size()) - 1;
  if (prevIndex > last) prevIndex = nextIndex = last;
  ApplyState(oldTriangleStateList, prevIndex);
  Changed();
}

void TriangleState::NextState() {
  if (!CanRedo()) return;
  if (stateAction == StateAction::Next) {
    ++nextIndex;
    ++prevIndex;
  }
  stateAction = StateAction::Next;
  if (nextIndex <= 0) nextIndex = prevIndex = 0;
  if (nextIndex >= static_cast<int>(newTriangleStateList.size())) {
    nextIndex = static_cast<int>(newTriangleStateList.size()) - 1;
    prevIndex = static_cast<int>(oldTriangleStateList.size()) - 1;
  }
  ApplyState(newTriangleStateList, nextIndex);
  Changed();
}

void TriangleState::ApplyState(const std::vector<Stroke>& history, int currentIndex) {
  if (history.empty() || !matrix_ || currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= history.size()) return;
  const CellMatrix& m = *matrix_;
  for (const auto& item : history[static_cast<std::size_t>(currentIndex)]) {
    if (item.i < 0 || item.j < 0 || static_cast<std::size_t>(item.i) >= m.size()) continue;
    const auto& row = m[static_cast<std::size_t>(item.i)];
    if (static_cast<std::size_t>(item.j) >= row.size()) continue;
    if (auto* renderer = CellRenderer(row[static_cast<std::size_t>(item.j)].get())) renderer->material = item.material;
  }
}

void TriangleState::Clear() {
  newTriangleStateList.clear();
  oldTriangleStateList.clear();
  stateAction = StateAction::None;
  nextIndex = 0;
  prevIndex = 0;
  Changed();
}

// The cursors say it three ways: after a stroke both point one past the last step; after an undo
// they point at the step just undone; after a redo, at the step just redone.
int TriangleState::AppliedSteps() const {
  const int size = static_cast<int>(newTriangleStateList.size());
  const int applied = stateAction == StateAction::Next ? nextIndex + 1 : prevIndex;
  return std::clamp(applied, 0, size);
}

std::vector<HistoryStep> TriangleState::Steps() const {
  std::vector<HistoryStep> steps;
  const std::size_t n = std::min(newTriangleStateList.size(), oldTriangleStateList.size());
  steps.reserve(n);
  for (std::size_t k = 0; k < n; ++k) steps.push_back({oldTriangleStateList[k], newTriangleStateList[k]});
  return steps;
}

void TriangleState::Restore(std::vector<HistoryStep> steps, int applied) {
  newTriangleStateList.clear();
  oldTriangleStateList.clear();
  for (auto& step : steps) {
    oldTriangleStateList.push_back(std::move(step.before));
    newTriangleStateList.push_back(std::move(step.after));
  }
  const int size = static_cast<int>(newTriangleStateList.size());
  applied = std::clamp(applied, 0, size);
  for (int k = 0; k < applied; ++k) ApplyState(newTriangleStateList, k);
  // Cursors as an undo back to `applied` leaves them, or as after the last stroke.
  nextIndex = prevIndex = applied;
  stateAction = applied < size ? StateAction::Prev : StateAction::None;
  isActiveSaveState = false;
  Changed();
}

void TriangleState::Changed() {
  ShowAvailability();
  changeEvent.Raise();
}

// A button's own tint dims only its frame; fading the whole group reads as disabled at a glance.
void TriangleState::ShowAvailability() {
  constexpr float kDisabledAlpha = 0.35f;
  const auto show = [](engine::ui::CanvasGroup* group, bool available) {
    if (!group) return;
    group->interactable = available;
    group->alpha = available ? 1.f : kDisabledAlpha;
  };
  show(undoGroup, CanUndo());
  show(redoGroup, CanRedo());
}

}  // namespace puzzle
