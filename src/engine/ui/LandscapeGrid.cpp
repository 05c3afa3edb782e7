/*
 * Swaps the optional landscape values into the sibling GridLayout when the canvas orientation
 * changes, and puts the kept portrait values back on return.
 */
#include "engine/ui/LandscapeGrid.h"

#include "engine/render/Render.h"
#include "engine/ui/LandscapeRect.h"

namespace engine::ui {

void LandscapeGrid::LateUpdate() { Apply(IsLandscape(CanvasSize(engine()))); }

bool LandscapeGrid::Apply(bool landscape) {
  if (landscape == landscape_) return false;
  auto* grid = gameObject().GetComponent<GridLayout>();
  // Leaves before `landscape_` changes, so while the grid is missing the switch stays pending and
  // LateUpdate tries again.
  if (!grid) return false;
  landscape_ = landscape;
  SwapForOrientation(columns, grid->columns, portraitColumns_, landscape);
  SwapForOrientation(cellSize, grid->cellSize, portraitCellSize_, landscape);
  SwapForOrientation(spacing, grid->spacing, portraitSpacing_, landscape);
  SwapForOrientation(padding, grid->padding, portraitPadding_, landscape);
  return true;
}

void LandscapeGrid::CopiedFrom(const Component& original) {
  const auto& o = static_cast<const LandscapeGrid&>(original);
  landscape_ = o.landscape_;
  portraitColumns_ = o.portraitColumns_;
  portraitCellSize_ = o.portraitCellSize_;
  portraitSpacing_ = o.portraitSpacing_;
  portraitPadding_ = o.portraitPadding_;
}

}  // namespace engine::ui
