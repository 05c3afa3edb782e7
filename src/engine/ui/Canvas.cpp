/*
 * Turns a UI tree into a flat, ordered list of graphics and draws it. DrawList walks down from the
 * root canvas, carrying the transform, opacity and clip that each graphic inherits; Draw resolves
 * the layout, then replays the list. Attach and Detach keep the canvas registered with the
 * Renderer as its settings change. Only the outermost canvas above an object counts; nested ones
 * are drawn as part of it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {

// Turns y up into y down as height - y: at height 1920, 0 maps to 1920 and 1920 to 0.
Affine2 FlipY(float height) { return {1, 0, 0, 0, -1, height}; }

// The axis-aligned box of a local rectangle on the canvas.
Rect CanvasBox(const Affine2& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (Vec2 p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Depth first: an object's graphics go in before its children's, so children draw over parents and
// later siblings over earlier ones.
void Collect(GameObject& o, const Affine2& parentToCanvas, float alpha, std::optional<Rect> clip,
             std::vector<DrawnGraphic>& out, bool isCanvas) {
  if (!o.activeSelf() || o.IsDestroyed()) return;
  o.ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
    if (g->enabled()) alpha *= Clamp01(g->alpha);
  });
  if (alpha <= 0) return;  // an invisible subtree draws nothing and catches nothing
  // The root's position is already in the matrix DrawList passes, so its own LocalMatrix is not
  // applied again.
  const Affine2 toCanvas = isCanvas ? parentToCanvas : parentToCanvas * o.LocalMatrix();
  o.ForEachComponent<Graphic>([&](Graphic* g) {
    if (g->enabled()) out.push_back({g, toCanvas, alpha, clip});
  });
  // A scroll view clips its content only: its other children (a bar, a button at its edge) are not.
  std::optional<Rect> contentClip = clip;
  const GameObject* content = nullptr;
  if (auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled() && scroll->clipContent && o.rect()) {
    const Rect box = CanvasBox(toCanvas, o.rect()->rect);
    // Nested scroll views narrow the clip: the inner one can show no more than the outer.
    contentClip = clip ? Intersect(*clip, box) : box;
    content = scroll->content;
  }
  for (auto* child : o.children())
    Collect(*child, toCanvas, alpha, child == content ? contentClip : clip, out, false);
}

}  // namespace

// Canvas ----------------------------------------------------------------------------------------

Vec2 Canvas::size() const {
  return CanvasSize(engine());
}

std::vector<Canvas*> Canvas::All(const Engine& engine) {
  std::vector<Canvas*> out;
  for (auto* c : engine.FindObjectsOfType<Canvas>())
    if (c->enabled() && CanvasOf(c->gameObject()) == c) out.push_back(c);
  // Lowest sortOrder first; stable, so equal canvases keep the order they were found in.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

// Runs every LateUpdate, so it returns early while the registration is current. The portrait hold
// is refreshed before that, because landscape or the nesting may change without sortOrder
// changing.
void Canvas::Attach() {
  if (renderer_) renderer_->HoldPortrait(this, !landscape && CanvasOf(gameObject()) == this);
  if (renderer_ && registeredOrder_ == sortOrder) return;
  Detach();
  renderer_ = engine().GetSystem<Renderer>();
  registeredOrder_ = sortOrder;
  if (renderer_) renderer_->AddScreenDrawable(this, sortOrder);
  if (renderer_) renderer_->HoldPortrait(this, !landscape && CanvasOf(gameObject()) == this);
}

void Canvas::Detach() {
  if (renderer_) renderer_->RemoveScreenDrawable(this), renderer_->HoldPortrait(this, false);
  renderer_ = nullptr;
}

void Canvas::OnEnable() {
  if (!gameObject().rect()) gameObject().AddRect();
  Attach();
}
void Canvas::LateUpdate() { Attach(); }  // picks up a new sortOrder (and a Renderer added late)
void Canvas::OnDisable() { Detach(); }
void Canvas::OnDestroy() { Detach(); }

void Canvas::Draw(DrawContext& context) {
  if (CanvasOf(gameObject()) != this) return;  // a nested canvas is drawn by the root one
  // Must come before DrawList, which reads the resolved rects for clipping.
  ResolveLayout(gameObject());
  std::optional<Rect> current;
  DrawList(*this, drawList_);
  for (const auto& d : drawList_) {
    // The clip is changed only when it differs from the previous graphic's, so neighbours inside
    // one scroll view share a single push.
    if (d.clip != current) {
      while (context.clip()) context.PopClip();
      if (d.clip) context.PushClip(*d.clip);
      current = d.clip;
    }
    context.SetTransform(d.toCanvas);
    d.graphic->Draw(context, d.alpha);
  }
  while (context.clip()) context.PopClip();
  context.SetTransform({});
}

std::vector<DrawnGraphic> DrawList(const Canvas& canvas) {
  std::vector<DrawnGraphic> out;
  DrawList(canvas, out);
  return out;
}

void DrawList(const Canvas& canvas, std::vector<DrawnGraphic>& out) {
  // Clearing keeps the capacity, so Draw can refill drawList_ without allocating each time.
  out.clear();
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  const Affine2 base = FlipY(canvas.size().y) * Affine2::Translation(root.transform.localPosition.xy());
  // Starts at the parent because Collect applies the root's own groups; starting at the root would
  // count them twice.
  const float above = root.parent() ? GroupAlpha(*root.parent()) : 1.f;
  Collect(root, base, above, std::nullopt, out, true);
}

// CanvasGroup and helpers -----------------------------------------------------------------------

Canvas* CanvasOf(const GameObject& object) {
  // Overwritten on the way up, so the outermost canvas wins, enabled or not.
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

Affine2 LocalToCanvas(const GameObject& object) {
  Canvas* canvas = CanvasOf(object);
  if (!canvas) return FlipY(CanvasSize(object.engine()).y) * object.WorldMatrix();
  const GameObject& root = canvas->gameObject();
  Affine2 m{};
  // Each parent goes on the left, so a point passes through the innermost matrix first. The root
  // is left out, as its position is added below.
  for (const GameObject* o = &object; o && o != &root; o = o->parent()) m = o->LocalMatrix() * m;
  return FlipY(canvas->size().y) * Affine2::Translation(root.transform.localPosition.xy()) * m;
}

Vec2 CanvasToLocal(const GameObject& object, Vec2 canvasPoint) { return LocalToCanvas(object).Inverse().Apply(canvasPoint); }

float GroupAlpha(const GameObject& object) {
  float a = 1;
  for (const GameObject* o = &object; o; o = o->parent())
    o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
      if (g->enabled()) a *= Clamp01(g->alpha);
    });
  return a;
}

// One enabled group that is not interactable, at any level, is enough to refuse.
bool GroupsInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

bool GroupsBlockRaycasts(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

bool IsShown(const GameObject& object) { return object.activeInHierarchy() && GroupAlpha(object) > 0; }

// Graphic ----------------------------------------------------------------------------------------

Rect Graphic::LocalRect() const {
  const RectTransform* rt = gameObject().rect();
  return rt ? rt->rect : Rect{};
}

}  // namespace engine::ui
