// PointsSelector: the page points under the level pages; the point of the shown page pops up.
//
//   points            one point object per page
//   Select(index)     connected to the page view's page-changed event: the point at `index` is
//                     activated, every other one deactivated
//   ActivePoint(q)    scale 0, shown, to 1.2 in 0.1 s, then to 1.0 in 0.15 s
//   DeactivePoint(q)  to scale 0 in 0.1 s, then hidden
// Both do nothing while the selector's own object is not shown. One running animation of each kind:
// a new one stops the timed part of the previous one of its kind (its scale tween runs on).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace puzzle {

class PointsSelector : public engine::Component {
 public:
  std::vector<engine::GameObject*> points;

  void Select(int index);
  void ActivePoint(int q);
  void DeactivePoint(int q);

 private:
  engine::Task Activate(engine::GameObject* point);
  engine::Task Deactivate(engine::GameObject* point);
  engine::GameObject* Point(int q) const;

  engine::TaskHandle activeHandle_;
  engine::TaskHandle deactiveHandle_;
};

}  // namespace puzzle
