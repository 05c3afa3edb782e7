// What the platform supplies to the Renderer: one SDL_Renderer-like target (a window or an
// offscreen surface), and the factories that make them. Positions here are screen pixels.
// Game code never needs this header.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace engine {

struct RenderVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The drawable size in pixels (the window's, which may exceed its size in points on high DPI).
  virtual Vec2 PixelSize() = 0;
  virtual void Clear(Color color) = 0;
  // nullopt: no clipping. Rectangles in screen pixels, already rounded by the caller.
  virtual void SetClip(std::optional<Rect> clip) = 0;
  // One solid or textured triangle list; `color` multiplies the texture.
  virtual void Geometry(std::span<const RenderVertex> vertices, std::span<const int> indices, Color color,
                        const Texture* texture) = 0;
  virtual Image ReadPixels() = 0;
  // Every call of the frame is made (textures used may go from here on): a target that held calls
  // back draws them now. Present does it too when it was not called.
  virtual void FinishCalls() {}
  virtual void Present() = 0;
  // Whether ReadPixels still sees the last frame after Present (true for the offscreen surface).
  virtual bool KeepsFrameAfterPresent() const = 0;
  // Desktop fullscreen (a window only): false when the target has no such mode or refused.
  virtual bool SetFullscreen(bool /*on*/) { return false; }
  virtual bool IsFullscreen() const { return false; }
  // A new size: the offscreen surface's in pixels, a window's in points (not while fullscreen).
  // False when the target cannot take it; what it showed is redrawn whole at the next frame.
  virtual bool Resize(int /*width*/, int /*height*/) { return false; }
  // Writes the platform calls of the next frame (its Clear to its Present) with the textures they
  // use and the pixels it ends with to `path`, for replaying them bare (bench/). False when the
  // target cannot.
  virtual bool TraceNextFrame(const std::string& /*path*/) { return false; }
  // The frame just presented was the same as the one before, so nothing was drawn (a window was
  // not presented): the loop may wait for input instead of drawing again at once.
  virtual bool LastFrameUnchanged() const { return false; }
};

struct WindowSettings {
  std::string title = "isopaint";
  int width = 540;
  int height = 960;
  bool vsync = true;
};

// A resizable, high-DPI aware window with its renderer. nullptr and `error` when no display.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowSettings& settings, std::string* error = nullptr);
// Software rendering into memory: no display, no video subsystem.
std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height, std::string* error = nullptr);

// SDL2_ttf on DejaVu Sans with a CJK fallback found through fontconfig. nullptr and `error` when
// the fonts cannot be opened.
std::unique_ptr<FontService> CreateFontService(std::string* error = nullptr);

}  // namespace engine
