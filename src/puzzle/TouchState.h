// TouchState: turns pointer notifications into painting, moving and zooming the grid.
//
//   pressed / released      a release closer than valueDrawDetect pixels to its press is a tap:
//                           it paints the cell under it
//   drag began / dragged    pointers 0 and 1 only, on devices with touch: one finger on the screen
//                           paints every cell its path crosses since its previous position (from
//                           the press on, so the cell a stroke starts on is painted too); two
//                           fingers evaluate zoom, then move
//   Update()                draw-end once no finger is down after painting; smooths the pending
//                           zoom and move amounts and raises zoomEvent and moveEvent every frame
//
// Painting raises runDrawEvent, then selectTransformEvent(cell), for every accepted cell hit.
// Zoom and move steps start only after three two-finger evaluations (countGetValueZoom/Move),
// counted again from 0 in every frame with fewer than two fingers.
//
// Pointers reach it as a fallback handler of the pointer dispatcher: every gesture that starts
// over no UI control (the grid, its margins) belongs to the touch area. Two rules keep stray paint
// out of multi-finger gestures: a gesture during which two fingers were down is no tap, and the
// presses and releases of a third or later finger change nothing.
#pragma once

#include <array>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"
#include "puzzle/SetColor.h"

namespace puzzle {

using ZoomEvent = engine::Event<float>;
using MoveEvent = engine::Event<engine::Vec2>;

class TouchState : public engine::Component, public engine::IPointerHandler {
 public:
  std::array<engine::Vec3, 2> currentTouchPosition{};
  std::array<engine::Vec3, 2> oldTouchPostion{};
  std::array<std::optional<engine::PointerEventData>, 2> pointerEventData{};
  float valueZoomDetect = 5;
  float currentZoomDelta = 0;
  float zoomDelta = 0;
  float valueMoveDetect = 5;
  engine::Vec2 currentMoveDelta{};
  engine::Vec2 moveDelta{};
  bool activeDraw = true;
  bool activeMove = false;
  bool activeZoom = false;
  ZoomEvent zoomEvent;
  MoveEvent moveEvent;
  engine::Event<> runDrawEvent;
  engine::Event<> endDrawEvent;
  SelectTransformEvent selectTransformEvent;
  int countGetValueZoom = 0;
  int countGetValueMove = 0;
  engine::Vec2 downPosition{};
  engine::Vec2 upPosition{};
  float valueDrawDetect = 1;
  engine::Camera* cam = nullptr;
  bool isDraw = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;

  // The opposite-direction test of the zoom evaluation.
  bool IsActiveZoom() const;

 private:
  void Draw(engine::Vec2 screenPosition);
  void DrawCell(engine::GameObject* hit);
  void DrawAlong(engine::Vec2 from, engine::Vec2 to, bool withStart);
  void EvaluateZoom();
  void EvaluateMove();
  int FingerCount() const;
  bool TouchSupported() const;

  bool multiTouch_ = false;  // two fingers were down during this gesture: it is no tap
  std::array<engine::Vec2, 2> lastPath_{};  // per pointer: where its path was last followed to
  std::array<bool, 2> pathMoved_{};          // per pointer: it has been dragged since its press
};

}  // namespace puzzle
