// NeverSleep: the screen saver stays off from its start until it goes away.
#pragma once

#include "engine/core/Object.h"

namespace shell {

class NeverSleep : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  bool holding_ = false;
};

}  // namespace shell
