#include "puzzle/SetColor.h"

#include "puzzle/CellMatrix.h"

namespace puzzle {

void SetColor::SelectMaterial(const engine::MaterialRef& material, Mode selectedMode) {
  faceMaterial = material;
  mode = selectedMode;
}

void SetColor::SelectMaterial(const ColorSelection& selection) { SelectMaterial(selection.faceMaterial, selection.mode); }

void SetColor::SelectColor(const engine::Color& selectedColor, Mode selectedMode) {
  color = selectedColor;
  mode = selectedMode;
}

void SetColor::ActiveBorder(engine::GameObject* borderButton) {
  for (engine::GameObject* border : borderButtons)
    if (border) border->SetActive(false);
  if (borderButton) borderButton->SetActive(true);
}

void SetColor::Set(engine::GameObject* cell) {
  engine::MeshRenderer* renderer = CellRenderer(cell);
  // Without a selected material there is nothing to paint with; a cell with no renderer has no
  // material to change.
  if (!renderer || !faceMaterial || renderer->material == faceMaterial) return;
  selectTransformEvent.Raise(cell);
  oldStateEvent.Raise(cell);
  renderer->material = faceMaterial;  // shared, never copied: materials compare by identity
  newStateEvent.Raise(cell);
}

}  // namespace puzzle
