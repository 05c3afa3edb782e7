// A looping sprite animation: images 0, 1, …, n−1, then n−2 down to 2, each for `delay` seconds
// of game time, and again from 0 (index 1 only on the way up). Two or three images simply repeat
// 0 … n−1; an empty list shows nothing. Starts with the object and starts over when re-enabled.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine::ui {
class Image;
}

namespace shell {

class BeggarAnimation : public engine::Component {
 public:
  float delay = 1;
  std::vector<std::string> images;     // sprite resource names
  engine::ui::Image* image = nullptr;  // null: the image on this object

  // The indices of one cycle for `count` images.
  static std::vector<int> Cycle(int count);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Run();
  engine::Task Loop();

  bool started_ = false;
};

}  // namespace shell
