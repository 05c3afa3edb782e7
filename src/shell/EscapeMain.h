// Watches the back key (escape, 27) once per frame and hands it to the live Escape with the
// highest priority (equal priorities: the first found). With several EscapeMain components the
// first live one handles the key, so one press never triggers two reactions.
#pragma once

#include "engine/core/Object.h"

namespace shell {

class EscapeMain : public engine::Component {
 public:
  void Update() override;
};

}  // namespace shell
