// A reaction to the back key. Of all live Escape components only the one with the highest
// priority reacts (EscapeMain decides).
//
//   priority    higher reacts first
//   button      optional: clicked as if pressed, after escEvent
//   escEvent    raised on the back key
//   OnEscape()  raises escEvent, then clicks `button` when a press could reach it
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace shell {

class Escape : public engine::Component {
 public:
  int priority = 0;
  engine::ui::Button* button = nullptr;
  engine::Event<> escEvent;

  void OnEscape();
};

}  // namespace shell
