/*
 * Turns canvas-space shapes into backend geometry and runs the frame around them. Render renews
 * the mapping, clears, draws the cameras and then the screen drawables through one DrawContext,
 * and leaves the frame open. EndDrawing finishes the backend's calls, and EndFrame writes pending
 * screenshots before it presents. DrawContext's draws all end in Submit, which applies transform
 * and mapping, while ApplyClip keeps the backend's clip in step with the clip stack.
 */
#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// The result always holds a value, so callers dereference it unchecked. Rectangles that do not
// meet give a zero side: x 0..10 against 20..30 gives w = max(0, 10 - 20) = 0.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

// DrawContext ----------------------------------------------------------------------------------

void DrawContext::BeginFrame(const ScreenMapping& mapping) {
  mapping_ = mapping;
  transform_ = {};
  clips_.clear();
  drawCalls_ = 0;
  // Needs the new mapping_ and the emptied stack, so it comes last.
  ApplyClip();
}

void DrawContext::FillTriangles(std::span<const Vec2> points, Color color) {
  Submit(points, {}, color, nullptr, {});
}

void DrawContext::DrawTriangles(std::span<const Vec2> points, std::span<const uint16_t> indices, Color color,
                                const Texture* texture, std::span<const Vec2> uvs) {
  Submit(points, indices, color, texture, uvs);
}

void DrawContext::FillRect(const Rect& r, Color color) {
  const Vec2 pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Submit(pts, kQuad, color, nullptr, {});
}

void DrawContext::DrawTexture(const Texture& texture, const Rect& r, Color tint, const Rect& uv) {
  const Vec2 pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Submit(pts, kQuad, tint, &texture, uvs);
}

void DrawContext::PushClip(const Rect& r) {
  // Stores the intersection rather than r, so the top of the stack is the whole effective clip and
  // PopClip restores the outer one just by dropping it.
  clips_.push_back(clips_.empty() ? r : *Intersect(clips_.back(), r));
  ApplyClip();
}

void DrawContext::PopClip() {
  if (clips_.empty()) {
    LogError("DrawContext::PopClip without a PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

std::optional<Rect> DrawContext::clip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

bool DrawContext::Shows(std::span<const Vec2> points) const {
  if (points.empty()) return false;
  // The bounds are taken after the transform, so they also hold for rotated shapes.
  Vec2 lo = transform_.Apply(points[0]), hi = lo;
  for (Vec2 p : points.subspan(1)) {
    p = transform_.Apply(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Rect canvas{0, 0, mapping_.canvasSize.x, mapping_.canvasSize.y};
  const Rect c = clips_.empty() ? canvas : *Intersect(canvas, clips_.back());
  // ApplyClip rounds the clip to whole screen pixels: two of them of slack are more than enough.
  const float slack = mapping_.scale > 0 ? 2.f / mapping_.scale : 2.f;
  // Slack is in canvas pixels: at scale 0.5 it is 2 / 0.5 = 4. The error is on the side of true,
  // which costs a needless draw but loses no pixel.
  return hi.x >= c.x - slack && lo.x <= c.x + c.w + slack && hi.y >= c.y - slack && lo.y <= c.y + c.h + slack;
}

// The canvas itself always clips, so nothing spills onto the letterbox bars.
void DrawContext::ApplyClip() {
  const Rect canvas{0, 0, mapping_.canvasSize.x, mapping_.canvasSize.y};
  const Rect c = clips_.empty() ? canvas : *Intersect(canvas, clips_.back());
  const Vec2 p0 = mapping_.ToScreen({c.x, c.y}), p1 = mapping_.ToScreen({c.x + c.w, c.y + c.h});
  // Rounds both edges rather than origin and size, so clips sharing a canvas edge meet on the same
  // screen pixel. Edges 10.4 and 20.6 become 10 and 21, width 11, where rounding the width 10.2
  // would give 10.
  const float x0 = std::round(p0.x), y0 = std::round(p0.y), x1 = std::round(p1.x), y1 = std::round(p1.y);
  backend_->SetClip(Rect{x0, y0, x1 - x0, y1 - y0});
}

void DrawContext::Submit(std::span<const Vec2> points, std::span<const uint16_t> indices, Color color,
                         const Texture* texture, std::span<const Vec2> uvs) {
  // An invisible solid colour is dropped here; textured draws go on whatever the tint's alpha.
  if (points.empty() || (!texture && color.a <= 0)) return;
  if (!uvs.empty() && uvs.size() != points.size()) {
    LogError("DrawContext: uv count differs from the point count");
    return;
  }
  // Kept per thread so their capacity is reused between draws. The contents last only until the
  // next Submit on the same thread.
  thread_local std::vector<RenderVertex> vertices;
  thread_local std::vector<int> ints;
  vertices.resize(points.size());
  // The right-hand matrix applies first: the caller's transform into canvas pixels, then the
  // mapping to the screen.
  const Affine2 m = mapping_.CanvasToScreen() * transform_;
  for (std::size_t k = 0; k < points.size(); ++k)
    vertices[k] = {m.Apply(points[k]), uvs.empty() ? Vec2{} : uvs[k]};
  ints.clear();
  if (indices.empty()) {
    // Without indices, consecutive points form triangles and an incomplete tail is ignored: 7
    // points give 0 1 2 and 3 4 5.
    for (std::size_t k = 0; k + 2 < points.size(); k += 3)
      ints.insert(ints.end(), {int(k), int(k + 1), int(k + 2)});
  } else {
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
      // One bad index drops the whole draw, not just its triangle, before the backend sees any of
      // it.
      if (indices[k] >= points.size() || indices[k + 1] >= points.size() || indices[k + 2] >= points.size()) {
        LogError("DrawContext: index out of range");
        return;
      }
      ints.insert(ints.end(), {indices[k], indices[k + 1], indices[k + 2]});
    }
  }
  if (ints.empty()) return;
  backend_->Geometry(vertices, ints, color, texture);
  ++drawCalls_;
}

// Renderer --------------------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, RendererSettings settings)
    : backend_(std::move(backend)), settings_(settings), context_(*backend_) {
  // The mapping is ready before the first frame. The initializers above rely on backend_ being
  // declared before context_, which takes a reference to it.
  UpdateMapping();
}

Renderer::~Renderer() {
  // Callers still waiting for a file get their answer even if no further frame ends.
  for (const auto& shot : pendingShots_)
    if (shot.done) shot.done(false, "the renderer closed before the screenshot was written");
}

void Renderer::UpdateMapping() {
  const Vec2 screen = backend_->PixelSize();
  const Vec2 chosen = portraitHolders_.empty() ? CanvasForScreen(screen) : kReferenceCanvas;
  // An explicit canvasSize wins over both the portrait hold and the screen's shape.
  mapping_ = ScreenMapping::Fit(screen, settings_.canvasSize.value_or(chosen));
}

void Renderer::HoldPortrait(const void* holder, bool on) {
  const auto it = std::find(portraitHolders_.begin(), portraitHolders_.end(), holder);
  // Already in the wanted state. A holder is listed once at most, so two calls with on need only
  // one with off.
  if (on == (it != portraitHolders_.end())) return;
  if (on) portraitHolders_.push_back(holder);
  else portraitHolders_.erase(it);
  if (!frameOpen_) UpdateMapping();  // a scene's canvases arriving between frames count from the next one
}

void Renderer::BeginFrame(Engine&) { UpdateMapping(); }

Vec2 CanvasSize(const Engine& engine) {
  if (const auto* r = engine.GetSystem<Renderer>()) return r->screen().canvasSize;
  return kReferenceCanvas;
}

void Renderer::AddScreenDrawable(IDrawable* drawable, int order) {
  // Adding a drawable again replaces its entry, with a fresh sequence number that puts it after
  // others of equal order.
  RemoveScreenDrawable(drawable);
  screenDrawables_.push_back({drawable, order, nextSeq_++});
}

void Renderer::RemoveScreenDrawable(IDrawable* drawable) {
  std::erase_if(screenDrawables_, [drawable](const ScreenEntry& e) { return e.drawable == drawable; });
}

namespace {
// Textured meshes map their local bounds onto the whole texture (v down, as images are stored).
void BoundsUvs(const Mesh& mesh, std::vector<Vec2>& out) {
  out.clear();
  if (mesh.vertices.empty()) return;
  Vec2 lo = mesh.vertices[0], hi = mesh.vertices[0];
  for (auto v : mesh.vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  // A mesh with no extent along an axis gets span 1, avoiding a division by zero.
  const Vec2 span{hi.x - lo.x > 0 ? hi.x - lo.x : 1, hi.y - lo.y > 0 ? hi.y - lo.y : 1};
  // v is measured down from the top: the quad's edge at y = 0.5 gets v = 0, the one at y = -0.5
  // gets v = 1.
  for (auto v : mesh.vertices) out.push_back({(v.x - lo.x) / span.x, (hi.y - v.y) / span.y});
}
// Shared by the frame and RenderCamera, so the canvas size is passed in, not taken from the
// engine. The two vectors are scratch space, overwritten here.
void DrawCamera(DrawContext& context, const Camera& cam, Vec2 canvasSize, std::vector<Vec2>& uvs,
                std::vector<MeshRenderer*>& renderers) {
  const Rect view = cam.ViewportOnCanvas(canvasSize);
  context.PushClip(view);
  if (cam.clear == Camera::ClearMode::SolidColor) context.FillRect(view, cam.background);
  const Affine2 worldToCanvas = cam.WorldToCanvasMatrix(canvasSize);
  cam.VisibleRenderers(renderers);
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->material) continue;
    const Texture* tex = r->material->texture.get();
    if (tex) BoundsUvs(*r->mesh, uvs);
    // Takes local points to world and then canvas; Submit adds the step to the screen.
    context.SetTransform(worldToCanvas * r->gameObject().WorldMatrix());
    context.DrawTriangles(r->mesh->vertices, r->mesh->indices, r->material->color, tex,
                          tex ? std::span<const Vec2>(uvs) : std::span<const Vec2>());
  }
  context.SetTransform({});
  context.PopClip();
}
}  // namespace

void Renderer::Render(Engine& engine) {
  UpdateMapping();
  const Rect canvas{0, 0, mapping_.canvasSize.x, mapping_.canvasSize.y};
  const Rect onScreen = mapping_.CanvasRectOnScreen();
  // True when the canvas leaves no bars. One clear then does for everything; otherwise the clear
  // paints the bars and the canvas gets its own rectangle.
  const bool fills = onScreen.x <= 0 && onScreen.y <= 0 && onScreen.x + onScreen.w >= mapping_.screenSize.x &&
                     onScreen.y + onScreen.h >= mapping_.screenSize.y;
  // Lifts the clip left by earlier drawing before the whole target is cleared.
  backend_->SetClip(std::nullopt);
  backend_->Clear(fills ? settings_.clearColor : settings_.barColor);
  context_.BeginFrame(mapping_);
  frameOpen_ = true;
  if (!fills) context_.FillRect(canvas, settings_.clearColor);

  Camera::All(engine, cameras_);
  for (Camera* cam : cameras_) DrawCamera(context_, *cam, mapping_.canvasSize, uvs_, renderers_);

  auto& entries = entries_;
  entries.assign(screenDrawables_.begin(), screenDrawables_.end());  // a drawable may unregister itself while drawing
  std::sort(entries.begin(), entries.end(), [](const ScreenEntry& a, const ScreenEntry& b) {
    // std::sort is not stable, so the sequence number is what keeps equal orders in the order they
    // were added.
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  for (const auto& e : entries) {
    // An earlier drawable may have removed, or even destroyed, this one, so its pointer is only
    // compared until it is found in the live list. Drawables added during the loop wait for the
    // next frame.
    if (std::find_if(screenDrawables_.begin(), screenDrawables_.end(),
                     [&](const ScreenEntry& s) { return s.drawable == e.drawable; }) == screenDrawables_.end())
      continue;
    context_.SetTransform({});
    e.drawable->Draw(context_);
    while (context_.clip()) context_.PopClip();  // an unbalanced drawable must not clip the next one
  }
  // Overlays that draw before EndDrawing start from plain canvas pixels.
  context_.SetTransform({});
}

// Before deferred destroys and a scene change take textures the frame's calls use.
void Renderer::EndDrawing(Engine&) {
  if (frameOpen_) backend_->FinishCalls();
}

void Renderer::EndFrame(Engine& engine) {
  if (!frameOpen_) return;
  if (!pendingShots_.empty()) {
    // Read before Present, since not every target keeps its pixels afterwards; one read serves all
    // the waiting shots.
    const Image frame = backend_->ReadPixels();
    // Moved out first, so a callback asking for another screenshot queues it for the next frame
    // instead of growing the list being walked.
    auto shots = std::move(pendingShots_);
    pendingShots_.clear();
    for (const auto& shot : shots) {
      std::string error;
      const bool ok = SavePng(frame, shot.path, &error);
      if (ok)
        LogInfo("screenshot written: " + shot.path);
      else if (!shot.done)  // a caller that asked to be told reports the failure itself
        LogError("screenshot " + shot.path + ": " + error);
      if (shot.done) shot.done(ok, error);
    }
  }
  backend_->Present();
  frameOpen_ = false;
  // A mark for start-up timing (bench/StartTimer) and for reading a log.
  if (const ActiveScene& scene = engine.activeScene(); scene.buildIndex != presentedScene_) {
    // Remembered so the line is logged when the scene's build index changes, not on each frame.
    presentedScene_ = scene.buildIndex;
    LogInfo("first frame of scene \"" + scene.name + "\" presented");
  }
}

bool Renderer::lastFrameUnchanged() const { return backend_->LastFrameUnchanged(); }

Image Renderer::Capture() { return backend_->ReadPixels(); }

// Reads back the whole frame for one pixel; for many pixels, call Capture once and sample the
// image.
Color Renderer::ReadPixel(int x, int y) { return Capture().Pixel(x, y); }

bool Renderer::Screenshot(const std::string& path, std::string* error) {
  if (!frameOpen_ && backend_->KeepsFrameAfterPresent()) return SavePng(backend_->ReadPixels(), path, error);
  // True here means only that the shot is queued. With no callback stored, a later write failure
  // goes to the log.
  pendingShots_.push_back({path, nullptr});
  return true;
}

void Renderer::Screenshot(const std::string& path, ScreenshotDone done) {
  if (!frameOpen_ && backend_->KeepsFrameAfterPresent()) {
    std::string error;
    const bool ok = SavePng(backend_->ReadPixels(), path, &error);
    if (done) done(ok, error);
    return;
  }
  pendingShots_.push_back({path, std::move(done)});
}

std::optional<Image> Renderer::RenderCamera(const Camera& camera, int width, int height, std::string* error) {
  // A backend and context of its own leave the open frame, its clips and its mapping untouched.
  auto target = CreateHeadlessBackend(width, height, error);
  if (!target) return std::nullopt;
  const Vec2 size{float(width), float(height)};
  DrawContext context(*target);
  target->SetClip(std::nullopt);
  target->Clear(Color::FromBytes(0, 0, 0));
  // Screen and canvas are the same size, so canvas pixels equal target pixels and no bars appear.
  context.BeginFrame(ScreenMapping::Fit(size, size));
  std::vector<Vec2> uvs;
  std::vector<MeshRenderer*> renderers;
  DrawCamera(context, camera, size, uvs, renderers);
  return target->ReadPixels();
}

}  // namespace engine
