// LandscapeGrid: a GridLayout's values on the landscape canvas (1920 x 1080), beside LandscapeRect
// for the values a RectTransform holds. Each is optional; in scene files:
//   columns, cellSize, spacing, padding   as the GridLayout on the same object names them
// While the canvas in force is landscape the values set here are in force; back in portrait the
// grid gets back what it had on those fields. It follows the canvas in LateUpdate, so the layout
// pass that comes after in the same frame arranges the children with them.
//
//   Apply(landscape)    applies or restores for a given orientation; true when it switched
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class LandscapeGrid : public Component {
 public:
  std::optional<int> columns;
  std::optional<Vec2> cellSize, spacing;
  std::optional<RectOffset> padding;

  void LateUpdate() override;
  bool Apply(bool landscape);
  bool landscape() const { return landscape_; }
  void CopiedFrom(const Component& original) override;  // a copy made in landscape gives its values back too

 private:
  bool landscape_ = false;
  int portraitColumns_ = 1;
  Vec2 portraitCellSize_{}, portraitSpacing_{};
  RectOffset portraitPadding_{};
};

}  // namespace engine::ui
