// CellGlow: light on the painted cells. A painted cell flashes briefly; a solved figure is swept by
// a band of light from its left edge to its right before the win panel opens.
//
//   SetMatrix(matrix)   the playing grid (GridGeneration.createEvent)
//   clearMaterial       cells showing it are not part of the drawing
//   Flash(cell)         the cell's glow rises to flashAlpha of flashColor and fades over
//                       flashDuration (SetColor.selectTransformEvent)
//   Celebrate(then)     the sweep over every painted cell, sweepDuration long; then
//                       doneEvent(then) (the scene opens that panel). While it runs `cover` is
//                       active (it takes taps and the back key, both skipping)
//   Skip()              ends a running sweep at once (doneEvent as at its end); Return and Space
//                       skip too
//   celebrating         a sweep is running
//
// The glow of a cell is its Triangle's `glow` object, drawn over the cell in one of a few shared
// materials of rising alpha (the cell's own material, which the win check compares, never changes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class CellGlow : public engine::Component {
 public:
  CellMatrixRef matrix;
  engine::MaterialRef clearMaterial;
  engine::GameObject* cover = nullptr;
  engine::Color color = engine::Color::FromBytes(255, 255, 255);       // the sweep's light
  engine::Color flashColor = engine::Color::FromBytes(233, 180, 76);  // a flash, seen on light shades too
  float flashAlpha = 0.35f;
  float flashDuration = 0.22f;
  float sweepAlpha = 0.6f;
  float sweepDuration = 0.45f;
  bool celebrating = false;
  engine::Event<std::string> doneEvent;

  void SetMatrix(const CellMatrixRef& cells) { matrix = cells; }
  void Flash(engine::GameObject* cell);
  void Celebrate(std::string then);
  void Skip();

  void Start() override;
  void Update() override;

  // The sweep's light at a cell `place` (0 at the figure's left edge, 1 at its right) when a share
  // `progress` of the sweep has run: a band that enters from the left and leaves at the right.
  static float SweepLight(float place, float progress);

 private:
  struct Lit {
    engine::Weak<engine::GameObject> glow;
    float place = 0;  // 0..1 across the figure (sweep), unused by a flash
    float age = 0;
  };
  void Show(engine::GameObject& glow, float alpha, const std::vector<engine::MaterialRef>& levels);
  void Finish();

  std::vector<engine::MaterialRef> light_, flash_;  // rising alpha, the first one above zero
  std::vector<Lit> flashes_, swept_;
  float sweepTime_ = 0;
  int64_t startFrame_ = 0;  // the key that made the winning paint is no skip
  std::string then_;
};

}  // namespace puzzle
