// Drawing: what components draw with, the renderer that runs the frame, and text.
//
//   DrawContext     the frame's drawing surface; coordinates are canvas pixels (see Screen.h:
//                   1080 x 1920 portrait or 1920 x 1080 landscape, y down, origin top-left), mapped
//                   to the screen for you
//     size()                    the canvas size
//     SetTransform(m)           applied to the positions of every later draw (identity by default)
//     FillTriangles(pts, c)     solid triangles, three points each
//     DrawTriangles(pts, idx, c, tex, uvs)   indexed triangles, solid or textured (uv in [0, 1],
//                               v down), texture multiplied by c
//     FillRect(r, c)            a solid rectangle (through the transform)
//     DrawTexture(t, r, tint, uv)  a texture into a rectangle; tint.a is the opacity; `uv` picks a
//                               part of the texture (normalized, v down), for sprites and fill amounts
//     PushClip(r) / PopClip()   nested clip rectangles in canvas pixels (not transformed), each
//                               intersected with the one outside it
//     Shows(points)             false when a shape would be clipped away whole (work may be skipped)
//   IDrawable       something the renderer calls in order with the frame's DrawContext
//   Renderer        EngineSystem: in Render clears, draws every enabled Camera (by depth), then
//                   the screen drawables (by order). The frame stays open
//                   from Render to EndDrawing, so overlays may draw in EndGui; presents in EndFrame.
//                   The canvas is settings().canvasSize when set, else chosen from the target's
//                   shape (CanvasForScreen) unless someone holds it portrait; the mapping is renewed
//                   in BeginFrame, so a resized window (or target) changes the canvas for the whole
//                   frame that sees it.
//     HoldPortrait(who, on)     while any holder has it on, a wide target keeps the portrait canvas
//                               (pillarboxed): a UI tree made for portrait alone (see Canvas.h)
//     AddScreenDrawable(d, order) / RemoveScreenDrawable(d)   canvases, overlays: lower order first
//     screen()                  the current ScreenMapping
//   CanvasSize(engine)          the canvas in force: the Renderer's, else the reference 1080 x 1920
//     Capture()                 the last frame as RGBA screen pixels
//     ReadPixel(x, y)           one pixel of the last frame (screen pixels)
//     Screenshot(path)          the last frame as a PNG file
//   TextStyle, FontService      UTF-8 text to textures: DejaVu Sans (+ Bold) with a CJK fallback
//                               chosen glyph by glyph; textures cached by (text, style);
//                               TextStyle::font names the face tried first (one of FontNames())
//
// Colours with alpha < 1 blend; opaque untextured draws do not (blending costs twice as much).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class MeshRenderer;
class RenderBackend;

class DrawContext {
 public:
  explicit DrawContext(RenderBackend& backend) : backend_(&backend) {}

  Vec2 size() const { return mapping_.canvasSize; }
  const ScreenMapping& screen() const { return mapping_; }

  void SetTransform(const Affine2& m) { transform_ = m; }
  const Affine2& transform() const { return transform_; }

  void FillTriangles(std::span<const Vec2> points, Color color);
  void DrawTriangles(std::span<const Vec2> points, std::span<const uint16_t> indices, Color color,
                     const Texture* texture = nullptr, std::span<const Vec2> uvs = {});
  void FillRect(const Rect& rect, Color color);
  void DrawTexture(const Texture& texture, const Rect& rect, Color tint = Color::White(),
                   const Rect& uv = {0, 0, 1, 1});

  void PushClip(const Rect& canvasRect);
  void PopClip();
  // The clip in force, in canvas pixels; nullopt when nothing clips.
  std::optional<Rect> clip() const;
  // Whether a shape with these points (through the transform) could put a pixel on the screen: false
  // only when its bounding box lies wholly outside the canvas or the clip, so a caller may skip the
  // work of drawing it (a label's rasterizing) without changing a pixel.
  bool Shows(std::span<const Vec2> points) const;

  // Draw calls handed to the backend this frame (for benches and tests).
  int drawCalls() const { return drawCalls_; }

 private:
  friend class Renderer;
  void BeginFrame(const ScreenMapping& mapping);
  void ApplyClip();
  void Submit(std::span<const Vec2> canvasPoints, std::span<const uint16_t> indices, Color color,
              const Texture* texture, std::span<const Vec2> uvs);

  RenderBackend* backend_;
  ScreenMapping mapping_;
  Affine2 transform_{};
  std::vector<Rect> clips_;
  std::vector<Vec2> scratch_;
  int drawCalls_ = 0;
};

class IDrawable {
 public:
  virtual ~IDrawable() = default;
  virtual void Draw(DrawContext& context) = 0;
};

struct RendererSettings {
  std::optional<Vec2> canvasSize;  // unset: portrait or landscape after the target's shape
  Color clearColor = Color::FromBytes(0x20, 0x24, 0x2A);  // the canvas before cameras draw
  Color barColor = Color::FromBytes(0, 0, 0);              // letterbox / pillarbox bars
};

class Renderer final : public EngineSystem {
 public:
  Renderer(std::unique_ptr<RenderBackend> backend, RendererSettings settings = {});
  ~Renderer() override;

  void BeginFrame(Engine& engine) override;
  void Render(Engine& engine) override;
  void EndDrawing(Engine& engine) override;
  void EndFrame(Engine& engine) override;

  RendererSettings& settings() { return settings_; }
  const ScreenMapping& screen() const { return mapping_; }
  // The context of the open frame (between Render and EndFrame).
  DrawContext& context() { return context_; }
  RenderBackend& backend() { return *backend_; }
  // The last frame repeated the one before it, so it was not drawn again (RenderBackend::LastFrameUnchanged).
  bool lastFrameUnchanged() const;

  void AddScreenDrawable(IDrawable* drawable, int order = 0);
  void RemoveScreenDrawable(IDrawable* drawable);
  void HoldPortrait(const void* holder, bool on);

  Image Capture();
  Color ReadPixel(int x, int y);
  // Writes the last frame. On targets that keep their pixels after presenting (headless) it is
  // written at once; otherwise at the end of the next frame. False with `error` on a failure
  // known at once.
  bool Screenshot(const std::string& path, std::string* error = nullptr);
  // The same, telling `done` when the file is written or failed (at once, or at the end of the
  // next frame), which then reports any failure; a renderer destroyed first reports a failure.
  using ScreenshotDone = std::function<void(bool ok, const std::string& error)>;
  void Screenshot(const std::string& path, ScreenshotDone done);
  // `camera` drawn into its own offscreen target of width x height pixels, whatever the screen's
  // size: nullopt and `error` when no target could be made.
  static std::optional<Image> RenderCamera(const Camera& camera, int width, int height, std::string* error = nullptr);
  // Screenshots asked for but not written yet (targets that write them at the end of the next frame).
  bool HasPendingScreenshots() const { return !pendingShots_.empty(); }

 private:
  void UpdateMapping();

  std::unique_ptr<RenderBackend> backend_;
  RendererSettings settings_;
  ScreenMapping mapping_;
  DrawContext context_;
  struct ScreenEntry { IDrawable* drawable; int order; uint64_t seq; };
  std::vector<ScreenEntry> screenDrawables_;
  std::vector<const void*> portraitHolders_;
  // Lists of the frame kept from frame to frame, so a steady frame allocates nothing for them.
  std::vector<ScreenEntry> entries_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Vec2> uvs_;
  uint64_t nextSeq_ = 0;
  struct PendingShot { std::string path; ScreenshotDone done; };
  std::vector<PendingShot> pendingShots_;
  bool frameOpen_ = false;
  int presentedScene_ = -1;
};

Vec2 CanvasSize(const Engine& engine);

// Text ----------------------------------------------------------------------------------------

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float size = 36;        // pixel height of the font (canvas pixels)
  bool bold = false;
  Color color = Color::White();
  float wrapWidth = 0;    // 0: no wrapping (lines break at '\n' only)
  TextAlign align = TextAlign::Left;  // of lines within the text's box
  // Family tried first, the other face filling in missing glyphs: "" or FontNames()[0] is the
  // default (DejaVu Sans); FontNames()[1] puts the CJK face first. Unknown names use the default.
  std::string font;
  bool operator==(const TextStyle&) const = default;
};

class FontService : public EngineSystem {
 public:
  // The text drawn into a tightly sized texture (width of the widest line, height of all lines);
  // nullptr for empty text. The same (text, style) returns the same cached texture.
  virtual TextureRef RenderText(std::string_view utf8, const TextStyle& style) = 0;
  // The size RenderText's texture would have.
  virtual Vec2 Measure(std::string_view utf8, const TextStyle& style) = 0;
  virtual float LineHeight(const TextStyle& style) = 0;
  // Families in use ("DejaVu Sans", "WenQuanYi Micro Hei"): the default first, the CJK face second.
  virtual std::vector<std::string> FontNames() const = 0;
};

}  // namespace engine
