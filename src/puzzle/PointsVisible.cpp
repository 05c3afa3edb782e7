#include "puzzle/PointsVisible.h"

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

namespace puzzle {

void PointsVisible::Start() {
  // Without a renderer there is no screen to be wide: the reference canvas is portrait.
  const auto* renderer = engine().GetSystem<engine::Renderer>();
  const engine::Vec2 screen = renderer ? renderer->screen().screenSize : engine::kReferenceCanvas;
  if (screen.y * 2 < screen.x) gameObject().SetActive(false);
}

}  // namespace puzzle
