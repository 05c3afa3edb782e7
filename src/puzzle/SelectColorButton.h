// SelectColorButton: one colour button (top, left, right shade or the clearing brush).
//
//   Start()        attaches SelectColor() to the Button on this object; with isGetImageColor it
//                  takes this object's Image (unless `image` is set) and copies its colour to `color`
//   SelectColor()  raises selectColorEvent with (faceMaterial, mode) unless the button is off
#pragma once

#include "engine/render/Material.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "puzzle/SetColor.h"

namespace engine::ui {
class Image;
}

namespace puzzle {

class SelectColorButton : public engine::Component {
 public:
  SetColor::Mode mode = SetColor::Mode::Draw;
  SelectColorEvent selectColorEvent;
  engine::ui::Image* image = nullptr;
  bool isGetImageColor = true;
  engine::Color color;
  engine::MaterialRef faceMaterial;
  bool isActveButton = true;

  void Start() override;
  void SelectColor();

 private:
  engine::ui::ClickHook click_;
};

}  // namespace puzzle
