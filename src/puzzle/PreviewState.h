// PreviewState: on the level preview; hides it in free mode, where there is no figure to show.
// Acts once, when it starts.
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class PreviewState : public engine::Component {
 public:
  void Start() override;
};

}  // namespace puzzle
