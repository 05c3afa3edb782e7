// Internals shared by the overlay system and the Gui widgets; only platform/imgui includes this.
#pragma once

#include <imgui.h>

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"

namespace engine::imgui {

// The baked font best suited to draw at `size` canvas pixels (the smallest at least that large).
ImFont* FontFor(float size);
ImU32 ToImColor(Color c);
// Text lines aligned inside `rect`, centred vertically as a block and clipped to the rectangle.
void DrawAlignedText(ImDrawList& list, const Rect& rect, std::string_view text, float size, TextAlign align, ImU32 color);
// The overlay whose frame is open, or nullptr outside BeginGui..EndGui.
bool FrameOpen();
// No frame is open yet and `rect` lies wholly off the canvas: the host would clip an item there, so
// it could neither show nor be pressed, and it need not start a frame (nor bake the fonts).
bool ClippedBeforeFrame(const Rect& rect);
// The pointer is over something of the overlay other than its invisible full-screen host.
bool PointerOverOverlay();
// What the open frame shows at `rect` takes presses (see GuiOverlay::CoversPointer).
void TakePointer(const Rect& rect);

}  // namespace engine::imgui
