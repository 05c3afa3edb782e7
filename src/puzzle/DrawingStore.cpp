/*
 * Flattens the undo history into a list of ints and mirrors it in the prefs store, writing only
 * from the first entry that differs from the last list written. Restore has to run first: it
 * supplies the grid, and until then Store does nothing. The members stored_ and storedApplied_
 * remember what was last read or written, so Store can compare without reading every entry back.
 */
#include "puzzle/DrawingStore.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/TriangleState.h"
#include "puzzle/TutorialStart.h"

namespace puzzle {

namespace {

// Sits just above the two face fields, so a valid entry is below 2 * kFirstOfStep.
constexpr int kFirstOfStep = 1 << 20;
constexpr int kMaxEntries = 1 << 20;  // a count beyond this is no drawing of ours

int FaceCode(Face face) {
  switch (face) {
    case Face::Top: return 1;
    case Face::Left: return 2;
    case Face::Right: return 3;
    default: return 0;
  }
}

// Inverse of FaceCode, so both orders must change together. The mask lets callers pass a shifted
// entry with higher bits still set.
Face CodeFace(int code) {
  static constexpr Face kFaces[] = {Face::Clear, Face::Top, Face::Left, Face::Right};
  return kFaces[code & 3];
}

}  // namespace

std::string DrawingStore::Key(const std::string& part) const {
  const LevelSelector* selector = LevelSelector::Instance();
  return "drawing_" + std::to_string(selector ? selector->numberLevel : numberLevel) + "_" + part;
}

bool DrawingStore::Keeping() const {
  return !dropped_ && triangleState && matrix_ && !(tutorialStart && tutorialStart->WillRun());
}

// Needs matrix_ set, so Store checks Keeping first. Cells without a renderer count as unpainted.
bool DrawingStore::DrawingEmpty() const {
  for (const auto& line : *matrix_)
    for (const CellHandle& cell : line)
      if (const auto* renderer = CellRenderer(cell.get()); renderer && renderer->material != clearMaterial) return false;
  return true;
}

// Old and new strokes hold the same cells in the same order (each change records both), so one
// entry carries a cell's face before and after.
std::vector<int> DrawingStore::Encode() const {
  const FaceMaterials faces{topMaterial, leftMaterial, rightMaterial, clearMaterial};
  std::vector<int> entries;
  for (const HistoryStep& step : triangleState->Steps()) {
    if (step.before.size() != step.after.size()) continue;
    for (std::size_t k = 0; k < step.after.size(); ++k) {
      const TriangleItem& cell = step.after[k];
      entries.push_back(cell.i | cell.j << 8 | FaceCode(faces.FaceOf(step.before[k].material)) << 16 |
                        FaceCode(faces.FaceOf(cell.material)) << 18 | (k == 0 ? kFirstOfStep : 0));
    }
  }
  return entries;
}

void DrawingStore::Restore(const CellMatrixRef& matrix) {
  // Kept even when nothing is restored, because Store needs the grid.
  matrix_ = matrix;
  if (!Keeping()) return;
  engine::Prefs& prefs = engine().prefs();
  const int count = prefs.GetInt(Key("count"), 0);
  if (count <= 0) return;
  const int lines = static_cast<int>(matrix_->size()), columns = MatrixColumns(*matrix_);
  const FaceMaterials faces{topMaterial, leftMaterial, rightMaterial, clearMaterial};
  std::vector<int> entries;
  std::vector<HistoryStep> steps;
  bool fits = count <= kMaxEntries;
  for (int k = 0; fits && k < count; ++k) {
    const int e = prefs.GetInt(Key(std::to_string(k)), -1);
    const int i = e & 0xFF, j = e >> 8 & 0xFF;
    // A missing entry reads as -1 and fails here. Entry 0 must open a step, or steps.back() below
    // would act on an empty vector.
    fits = e >= 0 && e < 2 * kFirstOfStep && i < lines && j < columns && (k > 0 || (e & kFirstOfStep));
    if (!fits) break;
    entries.push_back(e);
    if (e & kFirstOfStep) steps.emplace_back();
    steps.back().before.emplace_back(i, j, faces.Of(CodeFace(e >> 16)));
    steps.back().after.emplace_back(i, j, faces.Of(CodeFace(e >> 18)));
  }
  if (!fits) {
    engine::LogWarning("DrawingStore: the kept drawing under \"" + Key("count") + "\" does not fit this grid; the level opens fresh");
    Forget();
    return;
  }
  // A missing value means all steps are applied; with 3 steps, a stored 5 becomes 3.
  const int applied = std::clamp(prefs.GetInt(Key("applied"), static_cast<int>(steps.size())), 0, static_cast<int>(steps.size()));
  stored_ = std::move(entries);
  storedApplied_ = applied;
  triangleState->Restore(std::move(steps), applied);
}

void DrawingStore::Store() {
  if (!Keeping()) return;
  if (DrawingEmpty()) return Forget();
  if (matrix_->size() > 256 || MatrixColumns(*matrix_) > 256) return;  // beyond what an entry can name
  engine::Prefs& prefs = engine().prefs();
  const std::vector<int> entries = Encode();
  const int applied = triangleState->AppliedSteps();
  std::size_t same = 0;
  while (same < entries.size() && same < stored_.size() && entries[same] == stored_[same]) ++same;
  // Entries about to be overwritten first leave the kept history.
  if (same < stored_.size() && same < entries.size()) prefs.SetInt(Key("count"), static_cast<int>(same));
  // Example: 5 stored entries and 4 new ones sharing the first 3: the count drops to 3, entry 3 is
  // written, the count becomes 4, then old entry 4 is deleted.
  for (std::size_t k = same; k < entries.size(); ++k) prefs.SetInt(Key(std::to_string(k)), entries[k]);
  if (entries.size() != stored_.size() || same < entries.size()) prefs.SetInt(Key("count"), static_cast<int>(entries.size()));
  // The key check matters when both values are 0: without the key, Restore would take every step
  // as applied.
  if (applied != storedApplied_ || !prefs.HasKey(Key("applied"))) prefs.SetInt(Key("applied"), applied);
  for (std::size_t k = entries.size(); k < stored_.size(); ++k) prefs.DeleteKey(Key(std::to_string(k)));
  stored_ = entries;
  storedApplied_ = applied;
}

// The count goes first: without it no entry is read back, whatever a kill leaves of the rest.
void DrawingStore::Forget() {
  engine::Prefs& prefs = engine().prefs();
  // After a failed Restore stored_ is empty, so the stored count tells how many keys to delete;
  // the clamp bounds the loop if that count is damaged.
  const std::size_t kept = std::max(stored_.size(), static_cast<std::size_t>(std::clamp(prefs.GetInt(Key("count"), 0), 0, kMaxEntries)));
  if (kept == 0 && !prefs.HasKey(Key("count")) && !prefs.HasKey(Key("applied"))) return;
  prefs.DeleteKey(Key("count"));
  prefs.DeleteKey(Key("applied"));
  for (std::size_t k = 0; k < kept; ++k) prefs.DeleteKey(Key(std::to_string(k)));
  stored_.clear();
  storedApplied_ = 0;
}

void DrawingStore::Drop() {
  Forget();
  dropped_ = true;
}

}  // namespace puzzle
