// GoalView: the goal preview's camera follows a place on the canvas and frames the whole figure
// in it, as large as the place allows; a tap or a key enlarges it over the grid and back.
//
//   camera         the preview camera; its viewport := the canvas rectangle of `place` (or of
//                  `enlargedPlace` while enlarged, eased over `duration` seconds each way) and its
//                  orthographic size := the smallest that shows the whole block of `cells`
//                  (a GridLayout: columns x rows of cellSize, the triangles' tips included) with
//                  `margin` (a share of the block) around it
//   enlargedLayer  active only while enlarged (its dim and its cover, which closes on a tap)
//   hidden         objects that would cover the enlarged view (the bands around the grid, the
//                  small frame): inactive while enlarged
//   Toggle() / Enlarge() / Shrink()   the player's tap or key; Shrink() also on a win
//   enlarged       whether it is (or is growing) enlarged
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace puzzle {

class GoalView : public engine::Component {
 public:
  engine::Camera* camera = nullptr;
  engine::GameObject* cells = nullptr;
  engine::GameObject* place = nullptr;
  engine::GameObject* enlargedPlace = nullptr;
  engine::GameObject* enlargedLayer = nullptr;
  std::vector<engine::GameObject*> hidden;
  float margin = 0.04f;
  float duration = 0.15f;
  bool enlarged = false;

  void Start() override;
  void LateUpdate() override;

  void Toggle() { enlarged ? Shrink() : Enlarge(); }
  void Enlarge() { Set(true); }
  void Shrink() { Set(false); }

 private:
  void Set(bool on);
  float progress_ = 0;  // 0 small .. 1 enlarged
};

}  // namespace puzzle
