// LoadFigure: reads a level's figure from the text resource "Levels/" + number.
//
//   Load(numberLevel)  the figure list of that level, or null when there is none to load
//   GetDataFigure()    the list the last successful Load filled (empty before)
//   loadFigureEvent    raised with the list after each successful Load
//
// A malformed level text logs one error naming the level and what is wrong, and loads nothing.
#pragma once

#include "engine/render/Material.h"
#include "engine/core/Object.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class LoadFigure : public engine::Component {
 public:
  engine::MaterialRef topMaterial, leftMaterial, rightMaterial, clearMaterial;
  LoadDataFigureEvent loadFigureEvent;

  // Null for an empty, missing or malformed level; the list held so far is then kept.
  const TriangleList* Load(int numberLevel);
  const TriangleList& GetDataFigure() const { return figure_; }

  static std::string ResourceName(int numberLevel) { return "Levels/" + std::to_string(numberLevel); }

 private:
  FaceMaterials Materials() const { return {topMaterial, leftMaterial, rightMaterial, clearMaterial}; }
  TriangleList figure_;
};

}  // namespace puzzle
