// LandscapeRect: where an object sits on the landscape canvas (1920 x 1080, see Screen.h).
//
// It holds the object's RectTransform values for the landscape canvas, each optional so that a
// scene states only what differs from the portrait layout; in scene files under the names the
// object's "rect" uses:
//   anchorMin, anchorMax, pivot, position (anchoredPosition), size (sizeDelta)
//   active      the object's active flag in landscape, for an object shown in one orientation only
//
// The canvas turns landscape on a wide screen only when every live root Canvas says its tree has a
// landscape layout ("landscape": true, Canvas.h); a scene without one stays portrait, pillarboxed.
// The layout pass calls Follow() on each object that carries an enabled one, before it resolves it:
// while the canvas is landscape the values set here are in force; when it turns portrait again the
// object gets back the values it had on those fields (and its active flag) when they were applied.
// Fields left unset are never touched, so whatever else moves them keeps working in both
// orientations; a field set here belongs to it (a change made to it in landscape is undone by the
// switch back). An object switched by `active` should be one nothing else shows or hides.
//
//   Follow()            applies or restores after the canvas in force (engine::CanvasSize)
//   Apply(landscape)    the same for a given orientation; true when it switched
//   landscape()         whether the landscape values are in force
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

// One landscape value, when it is set, traded with its field: turning landscape keeps the field's
// value in `portrait` and puts the landscape one in; turning back puts the kept value back. Also
// what LandscapeGrid does with a grid's values.
template <class T>
void SwapForOrientation(const std::optional<T>& landscape, T& field, T& portrait, bool toLandscape) {
  if (!landscape) return;
  if (toLandscape) {
    portrait = field;
    field = *landscape;
  } else {
    field = portrait;
  }
}

class LandscapeRect : public Component {
 public:
  std::optional<Vec2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  std::optional<bool> active;

  bool Follow();
  bool Apply(bool landscape);
  bool landscape() const { return landscape_; }
  // A copy made in landscape gets the portrait values back too.
  void CopiedFrom(const Component& original) override;

 private:
  bool landscape_ = false;
  RectTransform portrait_{};  // the fields set above, as they were before landscape
  bool portraitActive_ = true;
};

}  // namespace engine::ui
