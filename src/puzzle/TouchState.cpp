/*
 * Pointer callbacks paint at once, but for zoom and move they only leave pending amounts, which
 * Update smooths and raises. A press records where the path starts, one-finger drags extend it
 * through CellsAlong, and a release close to the press paints by a single raycast. Both routes end
 * in DrawCell, whose isDraw flag makes Update raise endDrawEvent once no finger is left. The
 * press, drag and release handlers set multiTouch_ on seeing two fingers, and it holds until
 * Update sees none.
 */
#include "puzzle/TouchState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "puzzle/StrokePath.h"
#include "puzzle/Triangle.h"

namespace puzzle {

namespace {
// The per-pointer arrays have two slots indexed by id, so every handler tests this before it
// indexes them.
bool TracksPointer(int id) { return id == 0 || id == 1; }
}  // namespace

void TouchState::Start() {
  currentTouchPosition = {};
  oldTouchPostion = {};
  pointerEventData = {};
}

void TouchState::OnEnable() {
  if (auto* dispatcher = engine::PointerDispatcher::Of(engine())) dispatcher->AddFallbackHandler(this);
}

void TouchState::OnDisable() {
  if (auto* dispatcher = engine::PointerDispatcher::Of(engine())) dispatcher->RemoveFallbackHandler(this);
}

int TouchState::FingerCount() const {
  const auto* input = engine::Input::Of(engine());
  return input ? input->touchCount() : 0;
}

bool TouchState::TouchSupported() const {
  const auto* input = engine::Input::Of(engine());
  return input && input->touchSupported();
}

void TouchState::Draw(engine::Vec2 screenPosition) {
  if (!activeDraw || !cam) return;
  DrawCell(cam->Raycast(screenPosition));
}

// A miss, an object without a Triangle or an inactive cell raises nothing and starts no stroke.
// runDrawEvent repeats for each accepted cell, so a listener that begins a stroke must tolerate
// repeats.
void TouchState::DrawCell(engine::GameObject* hit) {
  const auto* triangle = hit ? hit->GetComponent<Triangle>() : nullptr;
  if (!triangle || !triangle->isActive) return;
  isDraw = true;
  runDrawEvent.Raise();
  selectTransformEvent.Raise(hit);
}

// Samples of a fast drag lie cells apart: every cell between two of them is painted, in the order
// the finger crossed them.
void TouchState::DrawAlong(engine::Vec2 from, engine::Vec2 to, bool withStart) {
  if (!activeDraw || !cam) return;
  for (engine::GameObject* cell : CellsAlong(*cam, from, to, withStart)) DrawCell(cell);
}

void TouchState::OnPointerDown(const engine::PointerEventData& data) {
  if (!TracksPointer(data.pointerId)) return;
  if (FingerCount() >= 2) multiTouch_ = true;
  downPosition = data.position;
  lastPath_[static_cast<std::size_t>(data.pointerId)] = data.position;
  // Makes the next one-finger drag include the cell under the press; later drags leave out their
  // start cell, which the previous stretch already handled.
  pathMoved_[static_cast<std::size_t>(data.pointerId)] = false;
}

void TouchState::OnPointerUp(const engine::PointerEventData& data) {
  if (!TracksPointer(data.pointerId)) return;
  upPosition = data.position;
  if (FingerCount() >= 2) multiTouch_ = true;
  // With the default valueDrawDetect of 1, a release 0.5 pixels from the press paints and one
  // exactly 1 pixel away does not.
  if (!multiTouch_ && (data.position - downPosition).Length() < valueDrawDetect) Draw(data.position);
}

void TouchState::OnBeginDrag(const engine::PointerEventData& data) {
  if (!TouchSupported() || !TracksPointer(data.pointerId)) return;
  const auto id = static_cast<std::size_t>(data.pointerId);
  pointerEventData[id] = data;
  // Old and current start equal, so the first difference is zero instead of a jump from where the
  // previous gesture ended.
  oldTouchPostion[id] = currentTouchPosition[id] = {data.position.x, data.position.y, 0};
}

void TouchState::OnDrag(const engine::PointerEventData& data) {
  if (!TouchSupported() || !TracksPointer(data.pointerId)) return;
  const auto id = static_cast<std::size_t>(data.pointerId);
  pointerEventData[id] = data;
  const int fingers = FingerCount();
  if (fingers >= 2) multiTouch_ = true;
  if (fingers == 1) {
    DrawAlong(lastPath_[id], data.position, !pathMoved_[id]);
  } else if (fingers == 2) {
    EvaluateZoom();
    EvaluateMove();
  }
  oldTouchPostion[id] = currentTouchPosition[id];
  currentTouchPosition[id] = {data.position.x, data.position.y, 0};
  // Updated for any finger count, so when a two-finger gesture drops to one finger, painting
  // resumes from the latest position and not across the distance moved meanwhile.
  lastPath_[id] = data.position;
  pathMoved_[id] = true;
}

// Y is tested first and X only if Y does not qualify. A finger that did not move along an axis
// cannot count as opposite on it.
bool TouchState::IsActiveZoom() const {
  const engine::Vec3 d0 = currentTouchPosition[0] - oldTouchPostion[0];
  const engine::Vec3 d1 = currentTouchPosition[1] - oldTouchPostion[1];
  const bool oppositeY = (d0.y < 0 && d1.y > 0) || (d0.y > 0 && d1.y < 0);
  if (oppositeY && std::abs(d0.y) > zoomDelta && std::abs(d1.y) > zoomDelta) return true;
  const bool oppositeX = (d0.x < 0 && d1.x > 0) || (d0.x > 0 && d1.x < 0);
  return oppositeX && std::abs(d0.x) > zoomDelta && std::abs(d1.x) > zoomDelta;
}

void TouchState::EvaluateZoom() {
  if (!activeZoom) return;
  const float oldDistance = (oldTouchPostion[0] - oldTouchPostion[1]).Length();
  const float newDistance = (currentTouchPosition[0] - currentTouchPosition[1]).Length();
  if (countGetValueZoom >= 3 && IsActiveZoom()) {
    // The sign carries the direction: a spread from 200 to 212 pixels stores 12, a pinch from 200
    // to 188 stores -12. A change of valueZoomDetect or less stores nothing.
    const float b = std::abs(newDistance - oldDistance);
    if (newDistance > oldDistance && b > valueZoomDetect)
      zoomDelta = b;
    else if (newDistance < oldDistance && b > valueZoomDetect)
      zoomDelta = -b;
  } else {
    ++countGetValueZoom;
  }
}

void TouchState::EvaluateMove() {
  if (!activeMove) return;
  if (countGetValueMove < 3) {
    ++countGetValueMove;
    return;
  }
  const engine::Vec3 d0 = currentTouchPosition[0] - oldTouchPostion[0];
  const engine::Vec3 d1 = currentTouchPosition[1] - oldTouchPostion[1];
  // Both fingers must pass the threshold on the same axis: with the default 5, shifts of 6 and 7
  // qualify, 6 and 4 do not.
  const bool alongY = std::abs(d0.y) > valueMoveDetect && std::abs(d1.y) > valueMoveDetect;
  const bool alongX = std::abs(d0.x) > valueMoveDetect && std::abs(d1.x) > valueMoveDetect;
  if (!alongY && !alongX) return;
  // A pointer without a drag record yet has not moved.
  const engine::Vec2 delta0 = pointerEventData[0] ? pointerEventData[0]->delta : engine::Vec2{};
  const engine::Vec2 delta1 = pointerEventData[1] ? pointerEventData[1]->delta : engine::Vec2{};
  // The grid follows the mean of both fingers: deltas (4, 0) and (6, 2) give (5, 1).
  moveDelta = {(delta0.x + delta1.x) * 0.5f, (delta0.y + delta1.y) * 0.5f};
}

void TouchState::Update() {
  const int fingers = FingerCount();
  // Also closes a tap, which paints on release and so has its end raised by the next Update that
  // counts no finger.
  if (fingers == 0 && isDraw) {
    isDraw = false;
    endDrawEvent.Raise();
  }
  if (fingers <= 1) {
    countGetValueZoom = 0;
    countGetValueMove = 0;
  }
  // Waits for zero fingers, so the last finger of a two-finger gesture cannot end it as a tap.
  if (fingers == 0) multiTouch_ = false;
  // The cap keeps the blend from overshooting on slow frames. At 0.004 s t is 0.4, so a pending
  // move of 10 adds 4 to a current value of 0 and leaves 6; from 0.01 s on it is taken whole.
  const float t = std::min(1.f, engine().time().deltaTime * 100.f);
  currentMoveDelta = currentMoveDelta + (moveDelta - currentMoveDelta) * t;
  moveDelta = moveDelta * (1 - t);
  currentZoomDelta = currentZoomDelta + (zoomDelta - currentZoomDelta) * t;
  zoomDelta = currentZoomDelta * (1 - t);
  zoomEvent.Raise(currentZoomDelta);
  moveEvent.Raise(currentMoveDelta);
}

}  // namespace puzzle
