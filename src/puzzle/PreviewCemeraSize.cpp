/*
 * Sets the preview camera's zoom from the figure's column count, so wider figures are seen from a
 * larger view.
 */
#include "puzzle/PreviewCemeraSize.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/GridPreviewGeneration.h"

namespace puzzle {

void PreviewCemeraSize::GetSize(const TriangleList* figure) {
  if (!figure) {
    engine::LogInfo("null");
    return;
  }
  const FigureSize size = CountFigure(*figure);
  countColumn = size.columns;
  countLine = size.lines;
  engine::LogInfo("countColumn: " + std::to_string(countColumn) + " ,countLine: " + std::to_string(countLine));
  currentCameraSize = static_cast<float>(countColumn);
  // With startCameraSize 4, 12 columns give size 3. A zero divisor gives infinity or NaN, which
  // the check below turns away.
  const float orthographic = currentCameraSize / startCameraSize;
  if (cam && std::isfinite(orthographic) && orthographic > 0) cam->orthographicSize = orthographic;
}

}  // namespace puzzle
