// PreviewCemeraSize: sizes the preview camera to the level's figure.
//
//   SetFigure(figure)  GetSize(&figure); connected to LoadFigure.loadFigureEvent
//   GetSize(figure)    counts lines and columns like the preview generator, logs
//                      "countColumn: C ,countLine: L"; currentCameraSize := C and the camera's
//                      orthographic size := C / startCameraSize (the line count does not enter)
//
// A null figure logs "null". A size that would not be a positive finite number (no columns, or a
// startCameraSize of 0) leaves the camera as it was: a camera of size 0 would draw nothing.
#pragma once

#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class PreviewCemeraSize : public engine::Component {
 public:
  float startCameraSize = 4;
  float currentCameraSize = 12;
  engine::Camera* cam = nullptr;
  int countColumn = 10;
  int countLine = 10;

  void SetFigure(const TriangleList& figure) { GetSize(&figure); }
  void GetSize(const TriangleList* figure);
};

}  // namespace puzzle
