/*
 * Resolves anchors into rectangles and local positions, walking each tree from parent to child.
 * LayoutAll and ResolveLayout are the ways in; with a UiSystem both go through its LayoutCache,
 * otherwise they resolve directly. During a cached pass Note lists the items involved, Emit turns
 * that list into numbers and strings, and the next call compares them afresh to skip the pass when
 * nothing differs. Order matters inside Resolve: landscape values first, then fitting, the
 * object's own rectangle, the groups' placement of children, and last the children themselves.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

struct LayoutCacheAccess {
  static auto& watched(LayoutCache& c) { return c.watched_; }
  static auto& values(LayoutCache& c) { return c.values_; }
  static auto& previous(LayoutCache& c) { return c.previous_; }
  static auto& strings(LayoutCache& c) { return c.strings_; }
  static bool& valid(LayoutCache& c) { return c.valid_; }
  static uint64_t& version(LayoutCache& c) { return c.version_; }
  static Vec2& canvas(LayoutCache& c) { return c.canvas_; }
  static int& passes(LayoutCache& c) { return c.passes_; }
};

namespace {

using Kind = LayoutCache::Kind;
using Access = LayoutCacheAccess;

// The cache of the pass being run, which notes what the pass reads; null outside a cached pass.
thread_local LayoutCache* g_recording = nullptr;

// The list order is the order in which Emit later writes and compares values. An item may be
// listed more than once, as a Text measured for its parent and again for its own fitter is; that
// costs time but stays consistent, since storing and comparing walk the same list.
void Note(Kind kind, const void* target) {
  if (g_recording) Access::watched(*g_recording).push_back({kind, target});
}

// The enum is read as a 3 x 3 grid, row by row: value 5 gives column 5 % 3 = 2, factor 1 (right),
// and row 5 / 3 = 1, factor 0.5 (middle).
float ColumnFactor(ChildAlignment a) { return float(static_cast<int>(a) % 3) / 2.f; }  // 0 left .. 1 right
float RowFactor(ChildAlignment a) { return float(static_cast<int>(a) / 3) / 2.f; }     // 0 upper .. 1 lower

// Inactive and destroyed children take no cell and no spacing. Counting, measuring and placing all
// go through here, so they agree on which children exist and in what order.
template <class F>
void ForActiveChildren(const GameObject& o, F&& f) {
  for (auto* c : o.children())
    if (c->activeSelf() && !c->IsDestroyed()) f(c);
}
int ActiveChildCount(const GameObject& o) {
  int n = 0;
  ForActiveChildren(o, [&](GameObject*) { ++n; });
  return n;
}

template <class T>
T* Enabled(const GameObject& o) {
  T* found = nullptr;
  o.ForEachComponent<T>([&](T* c) {
    if (!found && c->enabled()) found = c;
  });
  return found;
}

// A Canvas below another Canvas is not a root: it is resolved from its anchors like any other
// rectangle.
bool IsRootCanvas(const GameObject& o) {
  return o.GetComponent<Canvas>() && !(o.parent() && CanvasOf(*o.parent()));
}

// The preferred size, wrapping text at `width` when it is positive.
Vec2 Preferred(GameObject& o, float width) {
  // The first match decides: an enabled group measures its children, else an enabled Text measures
  // itself, else the rectangle's own size counts.
  if (auto* group = Enabled<LayoutGroup>(o)) return group->ContentSize();
  if (auto* text = Enabled<Text>(o)) {
    Note(Kind::Text, text);
    const auto* fitter = Enabled<ContentSizeFitter>(o);
    const bool unwrapped = !text->wrap || (fitter && fitter->horizontalFit == FitMode::PreferredSize) || width <= 0;
    const bool savedWrap = text->wrap;
    // The Text is changed only for the measurement. Both `wrap` and the rectangle must be back
    // before returning, because they are also values the cache watches and the drawing uses.
    if (unwrapped) text->wrap = false;
    Vec2 size;
    if (unwrapped) {
      size = text->PreferredSize();
    } else {
      // Measure at the width the text will have, not at last frame's.
      RectTransform* rt = o.rect();
      const Rect saved = rt ? rt->rect : Rect{};
      if (rt) rt->rect.w = width;
      size = text->PreferredSize();
      if (rt) rt->rect = saved;
    }
    text->wrap = savedWrap;
    return size;
  }
  if (const RectTransform* rt = o.rect()) {
    // On a fixed axis (equal anchors) sizeDelta is the size itself. On a stretched axis it is only
    // a difference from the anchor span, so the last resolved rectangle is used instead.
    const bool fixedX = rt->anchorMin.x == rt->anchorMax.x, fixedY = rt->anchorMin.y == rt->anchorMax.y;
    return {fixedX ? rt->sizeDelta.x : rt->rect.w, fixedY ? rt->sizeDelta.y : rt->rect.h};
  }
  return {};
}

// A child's size as a layout group sees it: fitted axes from its preferred size, others as set.
Vec2 ChildSize(GameObject& child, float widthOverride = -1) {
  const RectTransform* rt = child.rect();
  if (!rt) return Preferred(child, 0);
  const auto* fitter = Enabled<ContentSizeFitter>(child);
  const bool fitX = fitter && fitter->horizontalFit == FitMode::PreferredSize;
  const bool fitY = fitter && fitter->verticalFit == FitMode::PreferredSize;
  const Vec2 own = {rt->anchorMin.x == rt->anchorMax.x ? rt->sizeDelta.x : rt->rect.w,
                    rt->anchorMin.y == rt->anchorMax.y ? rt->sizeDelta.y : rt->rect.h};
  // A non-negative override beats the fitter, and -1 means none. The height is measured after the
  // width is known, because wrapped text grows taller as it gets narrower.
  const float w = widthOverride >= 0 ? widthOverride : fitX ? Preferred(child, 0).x : own.x;
  return {w, fitY ? Preferred(child, w).y : own.y};
}

// Puts a child into a cell given in the parent's UI space.
void PlaceChild(GameObject& child, const Rect& parentRect, const Rect& cell) {
  if (RectTransform* rt = child.rect()) {
    // Anchors the child to the parent's upper-left corner, so offsets run right and down from
    // there. With parent {0, 0, 400, 300}, cell {20, 180, 100, 100} and a centred pivot the
    // position is (70, -70), which Resolve turns into (70, 230), the cell's centre.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {cell.x + rt->pivot.x * cell.w - parentRect.x,
                            cell.y + rt->pivot.y * cell.h - (parentRect.y + parentRect.h)};
    rt->sizeDelta = {cell.w, cell.h};
  } else {
    Note(Kind::Position, &child);
    const Vec2 c = cell.Center();
    child.transform.localPosition.x = c.x;
    child.transform.localPosition.y = c.y;
  }
}

// Writes sizeDelta so that anchor span plus sizeDelta equals the preferred size. Stretched across
// a parent 400 wide with a preferred width of 250, sizeDelta.x becomes -150. Width goes first,
// since the height is measured at it.
void ApplyFitter(GameObject& o, const RectTransform& rtConst, const Rect& parent) {
  auto* fitter = Enabled<ContentSizeFitter>(o);
  if (!fitter) return;
  RectTransform& rt = *o.rect();
  const Vec2 span{(rtConst.anchorMax.x - rtConst.anchorMin.x) * parent.w, (rtConst.anchorMax.y - rtConst.anchorMin.y) * parent.h};
  float width = rt.sizeDelta.x + span.x;
  if (fitter->horizontalFit == FitMode::PreferredSize) {
    width = Preferred(o, 0).x;
    rt.sizeDelta.x = width - span.x;
  }
  if (fitter->verticalFit == FitMode::PreferredSize) rt.sizeDelta.y = Preferred(o, width).y - span.y;
}

void Resolve(GameObject& o, const Rect& parent) {
  // Must come first: it may replace the anchors, pivot, position and size that everything below
  // reads.
  if (auto* landscape = Enabled<LandscapeRect>(o)) landscape->Follow();
  Rect own{};
  if (RectTransform* rt = o.rect()) {
    Note(Kind::Rect, &o);
    if (g_recording) {
      if (auto* fitter = Enabled<ContentSizeFitter>(o)) Note(Kind::Fitter, fitter);
    }
    if (IsRootCanvas(o)) {
      Note(Kind::Canvas, o.GetComponent<Canvas>());
      const Vec2 size = o.GetComponent<Canvas>()->size();
      // The rectangle is relative to the pivot and the position moves the pivot back, so the
      // lower-left corner lands on the origin: at width 1080 and pivot 0.5, x starts at -540 and
      // the position is 540.
      rt->rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
      o.transform.localPosition = {rt->pivot.x * size.x, rt->pivot.y * size.y, o.transform.localPosition.z};
      o.transform.localEulerAngles = {};
      o.transform.localScale = {1, 1, 1};
    } else {
      ApplyFitter(o, *rt, parent);
      const Vec2 lo{parent.x + rt->anchorMin.x * parent.w, parent.y + rt->anchorMin.y * parent.h};
      const Vec2 hi{parent.x + rt->anchorMax.x * parent.w, parent.y + rt->anchorMax.y * parent.h};
      // With anchors at 100 and 300 and sizeDelta -20 the size is 180; a centred pivot at 200 then
      // covers 110 to 290, ten inside each anchor.
      const Vec2 size = (hi - lo) + rt->sizeDelta;
      // With split anchors the pivot picks the reference point within their span.
      const Vec2 anchorPoint{Lerp(lo.x, hi.x, rt->pivot.x), Lerp(lo.y, hi.y, rt->pivot.y)};
      const Vec2 position = anchorPoint + rt->anchoredPosition;
      rt->rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
      o.transform.localPosition.x = position.x;
      o.transform.localPosition.y = position.y;
    }
    own = rt->rect;
  }
  // Groups run between the object's own rectangle and its children: they need the final rectangle,
  // and they write the child anchors and sizes that the loop below resolves.
  o.ForEachComponent<LayoutGroup>([&](LayoutGroup* group) {
    if (!group->enabled()) return;
    Note(Kind::Group, group);
    group->Arrange(own);
  });
  // By index: a LandscapeRect below may switch an object on, and what that starts may add children.
  for (std::size_t k = 0; k < o.children().size(); ++k)
    if (GameObject* child = o.children()[k]; !child->IsDestroyed()) Resolve(*child, own);
}

// The values a watched item had: what the cache keeps, and what the next frame compares with it.
template <class Sink>
void Emit(const LayoutCache::Watch& w, Sink& sink) {
  // Floats are kept as bit patterns, so the comparison is exact and a NaN equals itself instead of
  // forcing a pass on every call.
  auto f = [&](float v) { sink.Value(std::bit_cast<uint32_t>(v)); };
  auto v2 = [&](Vec2 v) { f(v.x), f(v.y); };
  switch (w.kind) {
    case Kind::Rect: {
      const auto& o = *static_cast<const GameObject*>(w.target);
      const RectTransform& rt = *o.rect();
      // Results are listed beside the inputs, so code that moves the object or alters its
      // rectangle after a pass also triggers a new one.
      v2(rt.anchorMin), v2(rt.anchorMax), v2(rt.pivot), v2(rt.anchoredPosition), v2(rt.sizeDelta);
      f(rt.rect.x), f(rt.rect.y), f(rt.rect.w), f(rt.rect.h);
      f(o.transform.localPosition.x), f(o.transform.localPosition.y);
      break;
    }
    case Kind::Position: {
      const auto& o = *static_cast<const GameObject*>(w.target);
      f(o.transform.localPosition.x), f(o.transform.localPosition.y);
      break;
    }
    case Kind::Canvas: {
      const auto& c = *static_cast<const Canvas*>(w.target);
      const Transform& t = c.gameObject().transform;
      v2(c.size());
      for (const Vec3& v : {t.localPosition, t.localEulerAngles, t.localScale}) f(v.x), f(v.y), f(v.z);
      break;
    }
    case Kind::Group: {
      float in[LayoutGroup::kMaxInputs];
      const int n = static_cast<const LayoutGroup*>(w.target)->LayoutInputs(in);
      for (int k = 0; k < n; ++k) f(in[k]);
      break;
    }
    case Kind::Fitter: {
      const auto& fit = *static_cast<const ContentSizeFitter*>(w.target);
      f(float(fit.horizontalFit)), f(float(fit.verticalFit));
      break;
    }
    case Kind::Text: {
      const auto& t = *static_cast<const Text*>(w.target);
      f(t.fontSize), f(float(t.bold)), f(float(t.wrap)), f(float(t.alignment));
      sink.String(t.text), sink.String(t.font);
      break;
    }
  }
}

// Strings are assigned over the last pass's, whose buffers usually fit: a changed frame allocates nothing.
struct Store {
  LayoutCache& cache;
  std::size_t s = 0;
  void Value(uint32_t v) { Access::values(cache).push_back(v); }
  void String(const std::string& x) {
    auto& strings = Access::strings(cache);
    if (s < strings.size()) strings[s] = x;
    else strings.push_back(x);
    ++s;
  }
};

struct Compare {
  const std::vector<uint32_t>& values;
  const std::vector<std::string>& strings;
  std::size_t v = 0, s = 0;
  bool differs = false;
  // Running past the stored values counts as a difference, so an item that now emits more than
  // before is noticed without reading out of range.
  void Value(uint32_t x) { differs = differs || v >= values.size() || values[v] != x, ++v; }
  void String(const std::string& x) { differs = differs || s >= strings.size() || strings[s] != x, ++s; }
};

bool Unchanged(Engine& engine, LayoutCache& cache) {
  // Tested before any watched item is read, because the list holds raw pointers gathered under the
  // recorded hierarchy version.
  if (!Access::valid(cache) || Access::version(cache) != engine.hierarchyVersion()) return false;
  if (Access::canvas(cache) != CanvasSize(engine)) return false;  // what LandscapeRects follow
  Compare compare{Access::values(cache), Access::strings(cache)};
  for (const auto& w : Access::watched(cache)) {
    Emit(w, compare);
    if (compare.differs) return false;
  }
  // Catches the opposite case to Compare's range test: everything matched, but fewer values came
  // out than were stored.
  return compare.v == compare.values.size() && compare.s == compare.strings.size();
}

void RunPass(Engine& engine, LayoutCache& cache) {
  Access::watched(cache).clear();
  // Set only around the walk, so measurements asked for outside a cached pass add nothing to the
  // list.
  g_recording = &cache;
  engine.ForEachRootObject([](GameObject* root) { Resolve(*root, Rect{}); });
  g_recording = nullptr;
  ++Access::passes(cache);
  Access::values(cache).clear();
  Store store{cache};
  // Values are read after the whole walk, so the cache holds the settled results of this pass and
  // not what each object had when it was visited.
  for (const auto& w : Access::watched(cache)) Emit(w, store);
  // Drops strings left over from a longer earlier pass; otherwise the count check in Unchanged
  // would fail each time.
  Access::strings(cache).resize(store.s);
  Access::version(cache) = engine.hierarchyVersion();
  Access::canvas(cache) = CanvasSize(engine);
  Access::valid(cache) = true;
}

// The pass over every root when anything it depends on changed. A changed frame runs it twice
// (as every frame did before the cache): a pass whose result moves its own inputs, such as text
// measured at the width the last pass gave it, settles; if the second run still changed
// something, the next call runs it again.
void Update(Engine& engine, LayoutCache& cache) {
  if (Unchanged(engine, cache)) return;
  RunPass(engine, cache);
  // Keeps the first run's values for the comparison below and hands the second run the older
  // buffer, which RunPass clears before filling.
  std::swap(Access::values(cache), Access::previous(cache));
  RunPass(engine, cache);
  if (Access::previous(cache) != Access::values(cache)) Access::valid(cache) = false;
}

LayoutCache* CacheOf(Engine& engine) {
  auto* ui = engine.GetSystem<UiSystem>();
  return ui ? &ui->layoutCache() : nullptr;
}

}  // namespace

// Fills the first five slots and returns the next free index, where the derived groups append
// theirs. A field that Arrange uses but LayoutInputs leaves out would not cause a new pass when it
// changes, and the total must fit in kMaxInputs.
int LayoutGroup::BaseInputs(float* out) const {
  out[0] = padding.left, out[1] = padding.right, out[2] = padding.top, out[3] = padding.bottom;
  out[4] = float(childAlignment);
  return 5;
}

int GridLayout::LayoutInputs(float* out) const {
  int n = BaseInputs(out);
  for (float v : {float(columns), cellSize.x, cellSize.y, spacing.x, spacing.y}) out[n++] = v;
  return n;
}

int VerticalLayout::LayoutInputs(float* out) const {
  int n = BaseInputs(out);
  out[n++] = spacing;
  out[n++] = float(childControlWidth);
  return n;
}

void GridLayout::Arrange(const Rect& rect) {
  const int n = ActiveChildCount(gameObject());
  if (n == 0) return;
  const int cols = std::max(1, columns);
  // Rows round up: 5 children in 3 columns give (5 + 2) / 3 = 2 rows. With fewer children than
  // columns only the used ones count, so alignment centres what is really there.
  const int usedCols = std::min(n, cols), rows = (n + cols - 1) / cols;
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  const float availW = rect.w - padding.left - padding.right, availH = rect.h - padding.top - padding.bottom;
  // The free space is shared out by the alignment factor: a block 320 wide in 400 starts 40 in
  // when centred. If the block is larger than the space, the negative remainder makes it overflow
  // both sides.
  const float x0 = rect.x + padding.left + (availW - blockW) * ColumnFactor(childAlignment);
  const float top = rect.y + rect.h - padding.top - (availH - blockH) * RowFactor(childAlignment);
  int k = 0;
  ForActiveChildren(gameObject(), [&](GameObject* kid) {
    const int c = k % cols, r = k / cols;
    // Columns run right from x0 and rows run down from the top, so y shrinks: child 4 of a
    // 3-column grid sits in column 1, row 1.
    const float x = x0 + c * (cellSize.x + spacing.x), cellTop = top - r * (cellSize.y + spacing.y);
    PlaceChild(*kid, rect, {x, cellTop - cellSize.y, cellSize.x, cellSize.y});
    ++k;
  });
}

Vec2 GridLayout::ContentSize() {
  const int n = ActiveChildCount(gameObject()), cols = std::max(1, columns);
  const int usedCols = std::min(n, cols), rows = (n + cols - 1) / cols;
  // An empty grid is just its padding; without the tests, (0 - 1) * spacing would take a gap away.
  return {padding.left + padding.right + (usedCols > 0 ? usedCols * cellSize.x + (usedCols - 1) * spacing.x : 0),
          padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0)};
}

void VerticalLayout::Arrange(const Rect& rect) {
  const int n = ActiveChildCount(gameObject());
  if (n == 0) return;
  const float availW = rect.w - padding.left - padding.right, availH = rect.h - padding.top - padding.bottom;
  thread_local std::vector<Vec2> sizes;  // Arrange nests (a child's size may ask its own layout)
  // The buffer is shared on the thread, so this call owns only the entries from here on and
  // removes just those at the end.
  const std::size_t first = sizes.size();
  float total = 0;
  ForActiveChildren(gameObject(), [&](GameObject* kid) {
    // All sizes are taken before any child is placed: the total decides where the column starts,
    // and PlaceChild overwrites the anchors and sizeDelta that ChildSize reads.
    sizes.push_back(ChildSize(*kid, childControlWidth ? availW : -1));
    total += sizes.back().y;
  });
  total += spacing * float(n - 1);
  // Heights 50 and 70 with spacing 10 total 130; in 200 available, middle alignment starts the
  // column 35 below the padded top.
  float y = rect.y + rect.h - padding.top - (availH - total) * RowFactor(childAlignment);
  std::size_t k = first;
  ForActiveChildren(gameObject(), [&](GameObject* kid) {
    const Vec2 s = sizes[k++];
    const float x = rect.x + padding.left + (availW - s.x) * ColumnFactor(childAlignment);
    PlaceChild(*kid, rect, {x, y - s.y, s.x, s.y});
    y -= s.y + spacing;
  });
  sizes.resize(first);
}

// As wide as the widest child and as high as all of them with the gaps between; with no children
// only the padding remains.
Vec2 VerticalLayout::ContentSize() {
  const int n = ActiveChildCount(gameObject());
  float w = 0, h = 0;
  ForActiveChildren(gameObject(), [&](GameObject* kid) {
    const Vec2 s = ChildSize(*kid);
    w = std::max(w, s.x);
    h += s.y;
  });
  if (n > 0) h += spacing * float(n - 1);
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

// With a cache the object only selects the engine, and every root is brought up to date. Without
// one just this subtree is resolved, so the parent's rectangle must already be current.
void ResolveLayout(GameObject& object) {
  if (LayoutCache* cache = CacheOf(object.engine())) return Update(object.engine(), *cache);
  const GameObject* p = object.parent();
  const Rect parent = p && p->rect() ? p->rect()->rect : Rect{};
  Resolve(object, parent);
}

void LayoutAll(Engine& engine) {
  if (LayoutCache* cache = CacheOf(engine)) return Update(engine, *cache);
  engine.ForEachRootObject([](GameObject* root) { Resolve(*root, Rect{}); });
}

// Text wraps at the object's present width; without a RectTransform the width is 0, which measures
// it unwrapped.
Vec2 PreferredSize(GameObject& object) { return Preferred(object, object.rect() ? object.rect()->rect.w : 0); }

}  // namespace engine::ui
