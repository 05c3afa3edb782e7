#include "puzzle/LoadFigure.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "puzzle/FigureText.h"

namespace puzzle {

const TriangleList* LoadFigure::Load(int numberLevel) {
  const std::string name = ResourceName(numberLevel);
  engine::ResourceError error;
  const auto text = engine().resources().LoadText(name, &error);
  if (!text) {
    // A missing level plays as an empty figure; say so, since no level file should be missing.
    if (error.code == engine::ResourceError::Code::NotFound) engine::LogWarning("LoadFigure: no level resource " + name);
    else engine::LogError("LoadFigure: " + error.message);
    return nullptr;
  }
  const LevelText level = ReadLevelText(*text);
  if (level.status == LevelText::Status::Empty) return nullptr;
  if (level.status == LevelText::Status::Malformed) {
    engine::LogError("LoadFigure: " + name + " is malformed, nothing loaded: " + level.error);
    return nullptr;
  }
  engine::LogInfo(level.compact);

  // The whole level is staged before the list changes, and a new load replaces the old figure
  // instead of appending to it.
  const FaceMaterials materials = Materials();
  TriangleList staged;
  staged.reserve(level.entries.size());
  for (const auto& e : level.entries) staged.emplace_back(e.i, e.j, e.direction, materials.Of(e.face));
  figure_ = std::move(staged);
  loadFigureEvent.Raise(figure_);
  return &figure_;
}

}  // namespace puzzle
