// SelectColorButton: one colour button (top, left, right shade or the clearing brush).
//
//   SelectColor()  raises selectColorEvent with (faceMaterial, mode) unless the button is off
//
// The button's click is wired to SelectColor() in the scene; `color` is the button's colour.
#pragma once

#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "puzzle/SetColor.h"

namespace puzzle {

class SelectColorButton : public engine::Component {
 public:
  SetColor::Mode mode = SetColor::Mode::Draw;
  SelectColorEvent selectColorEvent;
  bool isGetImageColor = true;
  engine::Color color;
  engine::MaterialRef faceMaterial;
  bool isActveButton = true;

  void SelectColor();
};

}  // namespace puzzle
