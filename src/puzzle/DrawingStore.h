// DrawingStore: keeps a level's unfinished drawing, with its undo history, in the prefs store as the
// player paints, so that leaving the level (the menu, Escape, quitting, a crash) loses nothing.
//
//   triangleState      the undo history: what is kept, and what a resumed level gets back
//   topMaterial, leftMaterial, rightMaterial, clearMaterial   the scene's four shared materials
//   tutorialStart      optional: while the tutorial runs on this level nothing is kept or resumed
//                      (its lessons count the cells painted on a fresh grid)
//   numberLevel        the level kept when there is no selection state
//   Restore(matrix)    the grid generator's createEvent, after the history got the grid: paints the
//                      kept drawing and gives the history back, undone steps included
//   Store()            the history's changeEvent: writes what changed; a drawing left empty (cleared,
//                      or undone to nothing) drops the record, so the level opens fresh
//   Drop()             the win: forgets the record and keeps nothing more in this scene
//
// Keys for level N (the selection state's numberLevel, free painting's item included), all ints:
//   "drawing_N_count"    how many cell entries are kept
//   "drawing_N_applied"  how many steps the drawing shows (the later ones are undone)
//   "drawing_N_K"        entry K, one changed cell of a step: line (bits 0-7), column (8-15), its
//                        face before the step (16-17) and after it (18-19) as 0 clear, 1 top,
//                        2 left, 3 right; bit 20 marks the first cell of a step
// Entries are written before the count that covers them, and the count before the applied steps,
// so a kill between two writes leaves a shorter history, never a torn one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class TriangleState;
class TutorialStart;

class DrawingStore : public engine::Component {
 public:
  TriangleState* triangleState = nullptr;
  engine::MaterialRef topMaterial, leftMaterial, rightMaterial, clearMaterial;
  TutorialStart* tutorialStart = nullptr;
  int numberLevel = 0;

  void Restore(const CellMatrixRef& matrix);
  void Store();
  void Drop();

  std::string Key(const std::string& part) const;  // "drawing_N_" + part for this scene's level

 private:
  bool Keeping() const;
  bool DrawingEmpty() const;
  void Forget();
  std::vector<int> Encode() const;

  CellMatrixRef matrix_;
  std::vector<int> stored_;  // the entries as the store holds them
  int storedApplied_ = 0;
  bool dropped_ = false;
};

}  // namespace puzzle
