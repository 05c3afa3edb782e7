// TutorialSpot: one lesson's spotlight, laid out every frame from the live rectangles, so it finds
// its target in any layout (portrait or landscape, the grid moved or zoomed).
//
//   target          a UI object: the hole is its box on the canvas
//   tutorialMain, step   else the cells of that painting step (0 top, 1 left, 2 right; 3 all three)
//                   as the camera that draws them shows them
//   padding         canvas pixels added around the box: x on the left and right, y above and below
//   above, below, leftOf, rightOf   the shades around the hole, set to cover the rest of the canvas
//   frame           set to the hole grown by frameWidth on each side (a border round the hole, or
//                   with width 0 a strip laid over its target), cut to the canvas
//   hand            while this spot shows, moved so that its pivot lies at `handPoint` of the hole
//                   (0, 0 its top-left corner, 1, 1 its bottom-right; by default the bottom centre,
//                   where the pointing hand bobs)
//   HoleOnCanvas()  the hole in canvas pixels (y down), or nullopt while its target is missing
//
// Every object it moves keeps its own parent; its rectangle is set through that parent's space.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace puzzle {

class TutorialMain;

class TutorialSpot : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  TutorialMain* tutorialMain = nullptr;
  int step = 0;
  engine::Vec2 padding{};
  engine::GameObject* above = nullptr;
  engine::GameObject* below = nullptr;
  engine::GameObject* leftOf = nullptr;
  engine::GameObject* rightOf = nullptr;
  engine::GameObject* frame = nullptr;
  float frameWidth = 6;
  engine::GameObject* hand = nullptr;
  engine::Vec2 handPoint{0.5f, 1};

  std::optional<engine::Rect> HoleOnCanvas() const;
  void LateUpdate() override;
};

}  // namespace puzzle
