// Where the logical canvas sits on the screen.
//
// Everything is drawn on a canvas of one of two sizes chosen from the screen's shape (the window's
// drawable pixels, or the headless target): portrait 1080 x 1920 (the reference) when the screen is
// taller than wide or square, landscape 1920 x 1080 when it is wider than tall. The canvas is scaled
// uniformly into the screen and centred, with bars on the sides (pillarbox) or above and below
// (letterbox) when the aspects differ. Both spaces are y down with the origin at the top-left corner.
//
//   CanvasForScreen(screen)              the canvas for a screen of that size
//   IsLandscape(canvas)                  wider than tall
//   ScreenMapping::Fit(screen, canvas)   the uniform fit of the canvas into the screen
//   ToCanvas / ToScreen                   points between the two spaces
//   CanvasRectOnScreen                    the screen pixels the canvas covers
#pragma once

#include "engine/core/Math.h"

namespace engine {

inline constexpr Vec2 kReferenceCanvas{1080, 1920};
inline constexpr Vec2 kLandscapeCanvas{1920, 1080};

constexpr bool IsLandscape(Vec2 size) { return size.x > size.y; }
// A square screen keeps the portrait canvas: the layout every screen was first made for.
constexpr Vec2 CanvasForScreen(Vec2 screen) { return IsLandscape(screen) ? kLandscapeCanvas : kReferenceCanvas; }

struct ScreenMapping {
  Vec2 screenSize = kReferenceCanvas;  // pixels
  Vec2 canvasSize = kReferenceCanvas;
  float scale = 1;   // screen pixels per canvas pixel
  Vec2 offset{};     // screen position of the canvas origin

  static ScreenMapping Fit(Vec2 screenSize, Vec2 canvasSize = kReferenceCanvas) {
    ScreenMapping m;
    m.screenSize = screenSize;
    m.canvasSize = canvasSize;
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return m;
    const float sx = screenSize.x / canvasSize.x, sy = screenSize.y / canvasSize.y;
    m.scale = sx < sy ? sx : sy;
    m.offset = {(screenSize.x - canvasSize.x * m.scale) / 2, (screenSize.y - canvasSize.y * m.scale) / 2};
    return m;
  }

  Vec2 ToCanvas(Vec2 screen) const { return (screen - offset) / scale; }
  Vec2 ToScreen(Vec2 canvas) const { return canvas * scale + offset; }
  Rect CanvasRectOnScreen() const { return {offset.x, offset.y, canvasSize.x * scale, canvasSize.y * scale}; }
  // Canvas-to-screen as a transform, for geometry.
  Affine2 CanvasToScreen() const { return {scale, 0, offset.x, 0, scale, offset.y}; }
};

}  // namespace engine
