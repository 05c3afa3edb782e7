#include "engine/ui/LandscapeGrid.h"

#include "engine/render/Render.h"

namespace engine::ui {

namespace {

template <class T>
void Swap(const std::optional<T>& landscape, T& field, T& portrait, bool toLandscape) {
  if (!landscape) return;
  if (toLandscape) {
    portrait = field;
    field = *landscape;
  } else {
    field = portrait;
  }
}

}  // namespace

void LandscapeGrid::LateUpdate() { Apply(IsLandscape(CanvasSize(engine()))); }

bool LandscapeGrid::Apply(bool landscape) {
  if (landscape == landscape_) return false;
  auto* grid = gameObject().GetComponent<GridLayout>();
  if (!grid) return false;
  landscape_ = landscape;
  Swap(columns, grid->columns, portraitColumns_, landscape);
  Swap(cellSize, grid->cellSize, portraitCellSize_, landscape);
  Swap(spacing, grid->spacing, portraitSpacing_, landscape);
  Swap(padding, grid->padding, portraitPadding_, landscape);
  return true;
}

}  // namespace engine::ui
