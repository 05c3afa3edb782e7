// The colour-blind-safe shades, a choice kept in the prefs ("colorblind" 0 or 1).
//
//   ShadePalette       on the level scene: at start, with the choice on, recolours the shared
//                      materials of the three faces and the shade buttons' fills to a palette whose
//                      shades differ clearly in lightness (light cream, mid orange, dark blue) and
//                      stay apart for red-green colour blindness
//     top, left, right           the faces' shared materials
//     fills                      the shade buttons' fill images, top, left, right
//     patterns                   the left and right buttons' marks (see ShadePattern), shown too
//     Apply()                    applies the stored choice (Start does)
//   ShadePattern       with the choice on, a mark on every cell of the left and right shades too
//                      (none on the top one), so the shades differ without their colours: each cell
//                      under `roots` (the grid, the goal preview) that carries "MarkLeft" and
//                      "MarkRight" children shows the one of its own material, every frame
//     roots, left, right         the cell containers and the two marked shades' materials
//   ColorBlindOption   on the settings' toggle: shows the stored choice and stores each change
//     toggle                     the Toggle (the one on this object when not set)
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

namespace puzzle {

inline constexpr const char* kColorBlindPref = "colorblind";

struct SafeShades {
  static constexpr engine::Color Top() { return engine::Color::FromBytes(0xF7, 0xF3, 0xEA); }
  static constexpr engine::Color Left() { return engine::Color::FromBytes(0xD9, 0x8C, 0x2B); }
  static constexpr engine::Color Right() { return engine::Color::FromBytes(0x35, 0x69, 0xBE); }
};

class ShadePalette : public engine::Component {
 public:
  engine::MaterialRef top, left, right;
  std::vector<engine::ui::Image*> fills;
  std::vector<engine::GameObject*> patterns;

  void Start() override { Apply(); }
  void Apply();
};

class ShadePattern : public engine::Component {
 public:
  std::vector<engine::GameObject*> roots;
  engine::MaterialRef left, right;

  void Start() override;
  void LateUpdate() override;

 private:
  void Mark(engine::GameObject& object);
  bool on_ = false;
};

class ColorBlindOption : public engine::Component {
 public:
  engine::ui::Toggle* toggle = nullptr;

  void Start() override;
};

}  // namespace puzzle
