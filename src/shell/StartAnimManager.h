// StartAnimManager: the start scene's intro, once, when its scene starts (every wait in game time).
//
//   car, roll_0, roll_1   the moving pieces
//   1 s; car put at (2, 5.6, -1.15), moved to (-5.5, 5.6, 6.5) in 2.5 s; 0.5 s;
//   roll_0 turned to (0, -90, 0) in 0.25 s; 3 s;
//   car put at (-5.5, 2.8, 6.5), moved to (2, 2.8, -1.15) in 2.5 s; 0.5 s;
//   roll_1 turned to (0, -90, 0) in 0.25 s; 3 s; done (finished() from then on).
//
// The pieces stand in the intro's own frame (their parent, scaled to the intro's units), so
// putting one sets its position in that frame, as the moves do. A missing piece is warned about
// once and its steps are skipped; the timing stays.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace shell {

class StartAnimManager : public engine::Component {
 public:
  engine::GameObject* car = nullptr;
  engine::GameObject* roll_0 = nullptr;
  engine::GameObject* roll_1 = nullptr;

  void Start() override;
  bool finished() const { return finished_; }

 private:
  engine::Task Run();
  void Put(engine::GameObject* o, engine::Vec3 at);
  void Move(engine::GameObject* o, engine::Vec3 to, float seconds);
  void Turn(engine::GameObject* o, engine::Vec3 angles, float seconds);

  bool finished_ = false;
};

// YawFold: shows its object's turn about the vertical axis the way an orthographic front view
// sees it, its width shrinking to |cos(yaw)| (a quarter turn leaves an edge). Drawing uses the z
// angle only, so without it the rolls' turns would not show.
class YawFold : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace shell
