// SetColor: the painter. A stroke reaches Set(cell) for each cell the finger passes over.
//
//   SelectMaterial(material, mode)  the material later Set calls paint with (also from a
//                                   colour button's ColorSelection)
//   SelectColor(color, mode)        the colour variant (image-based cells)
//   ActiveBorder(borderButton)      hides every highlight frame, then shows this one
//   Set(cell)                       paints one cell with faceMaterial; a cell already showing it
//                                   is left alone and raises nothing
//
// Around each change: selectTransformEvent(cell), oldStateEvent(cell), the change,
// newStateEvent(cell); the undo recorder listens to the last two.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace puzzle {

using SelectTransformEvent = engine::Event<engine::GameObject*>;
struct ColorSelection;

class SetColor : public engine::Component {
 public:
  // The clearing brush is a colour button with the clear material and mode Clear; painting
  // treats both modes alike.
  enum class Mode : std::int32_t { Draw = 0, Clear = 1 };

  Mode mode = Mode::Draw;
  engine::Color color;
  engine::MaterialRef faceMaterial;
  std::vector<engine::GameObject*> borderButtons;
  SelectTransformEvent selectTransformEvent;
  SelectTransformEvent oldStateEvent;
  SelectTransformEvent newStateEvent;

  void SelectMaterial(const engine::MaterialRef& material, Mode selectedMode);
  void SelectMaterial(const ColorSelection& selection);
  void SelectColor(const engine::Color& selectedColor, Mode selectedMode);
  void ActiveBorder(engine::GameObject* borderButton);
  void Set(engine::GameObject* cell);
};

// The one payload of a colour button's selectColorEvent.
struct ColorSelection {
  engine::MaterialRef faceMaterial;
  SetColor::Mode mode = SetColor::Mode::Draw;
};

using SelectColorEvent = engine::Event<const ColorSelection&>;

}  // namespace puzzle
