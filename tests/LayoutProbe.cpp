/*
 * Measures a laid-out user interface and lists what is wrong with it. ProbeScreen runs the app
 * headless through a script and passes its engine to ProbeLayout, which resolves the layout, walks
 * the object tree of each canvas to collect the shown controls with their boxes, and then compares
 * the controls in pairs. Boxes are in canvas coordinates, so controls from different parents can
 * be compared directly. Findings are gathered as text in the probe and do not fail a test by
 * themselves.
 */
#include "LayoutProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "app/Runtime.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace layoutprobe {

namespace {

using engine::GameObject;
using engine::Rect;

constexpr float kSlack = 0.5f;  // rounding in the layout's arithmetic

// Returns the upright box around the object's four transformed corners, so rotated or mirrored
// objects also get a positive size: a 10 x 10 square turned by 45 degrees gives about 14.1 x 14.1.
// The object must have a rectangle.
Rect Box(const GameObject& o) {
  const engine::Affine2 m = engine::ui::LocalToCanvas(o);
  const Rect r = o.rect()->rect;
  const engine::Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Each edge may stick out by up to kSlack: a right edge at 1080.4 still fits a canvas 1080 wide,
// one at 1081 does not.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Rectangles that are apart give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20 and x1 = 10, and the width of -10 is raised to 0.
Rect Overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool IsControl(const GameObject& o) {
  // A Selectable counts even when it is disabled, while a text or an image has to be enabled and
  // have content.
  if (o.GetComponent<engine::ui::Selectable>()) return true;
  if (const auto* text = o.GetComponent<engine::ui::Text>(); text && text->enabled() && !text->text.empty()) return true;
  const auto* image = o.GetComponent<engine::ui::Image>();
  return image && image->enabled() && !image->sprite.empty();
}

// The child covers its parent's whole rectangle.
bool Covers(const GameObject& child, const GameObject& parent) {
  if (!child.rect() || !parent.rect()) return false;
  const Rect a = Box(child), b = Box(parent);
  // The parent is the inner rectangle here: the child may be larger, but may not leave any of it
  // uncovered beyond the slack.
  return Inside(b, a);
}

// It stops the pointer over its whole rectangle: a raycast graphic of its own, or a child that
// covers it and does.
bool Blocks(const GameObject& o) {
  bool blocks = false;
  o.ForEachComponent<engine::ui::Graphic>([&](const engine::ui::Graphic* g) { blocks |= g->enabled() && g->raycastTarget; });
  if (blocks) return true;
  for (const GameObject* child : o.children())
    if (child->activeInHierarchy() && Covers(*child, o) && Blocks(*child)) return true;
  return false;
}

// Keeps the object beside its control, because the later pair check needs its ancestors. The
// pointer holds only while the scene stays unchanged.
struct Found {
  Control control;
  const GameObject* object;
};

void Collect(const GameObject& o, std::optional<Rect> clip, const std::vector<std::string>& ignored, std::vector<Found>& out,
             std::vector<std::string>& problems) {
  // Returning here drops the whole subtree. That is why activeSelf is enough: an inactive ancestor
  // has already ended the walk.
  if (!o.activeSelf() || o.IsDestroyed() || !engine::ui::IsShown(o)) return;
  const std::string path = o.Path();
  // A plain text prefix, not a path step: "Canvas/Hand" also leaves out "Canvas/Handle" and
  // everything below both.
  for (const auto& prefix : ignored)
    if (path.rfind(prefix, 0) == 0) return;
  if (o.rect() && IsControl(o)) {
    const Rect box = Box(o);
    // The visible part only decides whether the control counts as shown. The full box is what gets
    // stored, so a button 100 wide with 30 outside the clip is reported as cut off and still
    // recorded at 100.
    const Rect seen = clip ? Overlap(box, *clip) : box;
    if (seen.w > kSlack && seen.h > kSlack) {
      if (clip && !Inside(box, *clip)) problems.push_back(path + " is cut off by its scroll view");
      out.push_back({{path, box}, &o});
    }
  }
  // Only the direct child that is the scroll view's content gets the narrower clip; its siblings,
  // such as scroll bars, keep the outer one. Nested scroll views clip to the overlap of their
  // boxes.
  std::optional<Rect> contentClip = clip;
  const GameObject* content = nullptr;
  if (const auto* scroll = o.GetComponent<engine::ui::ScrollRect>(); scroll && scroll->enabled() && scroll->clipContent && o.rect()) {
    const Rect box = Box(o);
    contentClip = clip ? Overlap(*clip, box) : box;
    content = scroll->content;
  }
  for (const GameObject* child : o.children()) Collect(*child, child == content ? contentClip : clip, ignored, out, problems);
}

// Ordered from the root down to the object itself, so that two objects' shared ancestors form a
// common start of both lists.
std::vector<const GameObject*> Chain(const GameObject* o) {
  std::vector<const GameObject*> up;
  for (; o; o = o->parent()) up.push_back(o);
  std::reverse(up.begin(), up.end());
  return up;
}

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.w) << " x " << std::lround(r.h) << ")";
  return s.str();
}

}  // namespace

Probe ProbeLayout(engine::Engine& engine, const std::vector<std::string>& ignored) {
  // Has to come first, since Box reads rectangles that the layout has resolved.
  engine::ui::LayoutAll(engine);
  Probe probe;
  std::vector<Found> found;
  for (engine::ui::Canvas* canvas : engine::ui::Canvas::All(engine)) {
    probe.canvas = canvas->size();
    const Rect whole{0, 0, probe.canvas.x, probe.canvas.y};
    // Marks where this canvas's controls begin, so they are checked against its size and not
    // against that of another canvas. probe.canvas ends up with the size of the last one.
    const std::size_t first = found.size();
    Collect(canvas->gameObject(), std::nullopt, ignored, found, probe.problems);
    for (std::size_t k = first; k < found.size(); ++k)
      if (!Inside(found[k].control.box, whole))
        probe.problems.push_back(found[k].control.path + " " + Describe(found[k].control.box) + " leaves the canvas " +
                                 Describe(whole));
  }
  std::vector<std::vector<const GameObject*>> chains;
  for (const auto& f : found) chains.push_back(Chain(f.object));
  for (std::size_t i = 0; i < found.size(); ++i)
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      const auto &a = chains[i], &b = chains[j];
      // Counts the shared ancestors. For Canvas/Menu/Play and Canvas/Window/Ok, n is 1: the common
      // ancestor is Canvas, and the branches a[1] and b[1] are Menu and Window. If Window covers
      // Canvas and blocks the pointer, the pair is skipped.
      std::size_t n = 0;
      while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
      if (n == 0 || n == a.size() || n == b.size()) continue;  // other canvases, or one holds the other
      const GameObject& common = *a[n - 1];
      if ((Covers(*a[n], common) && Blocks(*a[n])) || (Covers(*b[n], common) && Blocks(*b[n]))) continue;  // layers
      const Rect o = Overlap(found[i].control.box, found[j].control.box);
      // Both directions must exceed the slack, so controls that merely touch along an edge are
      // accepted.
      if (o.w > kSlack && o.h > kSlack)
        probe.problems.push_back(found[i].control.path + " " + Describe(found[i].control.box) + " overlaps " +
                                 found[j].control.path + " " + Describe(found[j].control.box));
    }
  // Moves the controls out, so it must follow the pair check, which still reads their paths and
  // boxes.
  for (auto& f : found) probe.controls.push_back(std::move(f.control));
  return probe;
}

Probe ProbeScreen(engine::Vec2 window, const std::string& script, const std::vector<std::string>& ignored,
                  const std::function<void(app::Options&)>& configure,
                  const std::function<void(engine::Engine&)>& then) {
  // Declared before the runtime, so it is destroyed after it; the data folder and the script lie
  // inside.
  enginetest::ScratchFolder work;
  app::Options options;
  options.headless = true;
  options.size = app::WindowSize{int(window.x), int(window.y)};
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  // The added quit ends the loop once the script has played.
  options.script = work.Write("probe.script", script + "\nquit\n").string();
  // Runs after the defaults are set, so a caller can override any of them, and before the runtime
  // is built from them.
  if (configure) configure(options);
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  Probe probe;
  const int started = runtime.Start();
  EXPECT_EQ(started, 0) << err.str();
  // EXPECT_EQ records the failure but does not stop the function, so the empty probe is returned
  // explicitly.
  if (started != 0) return probe;
  EXPECT_EQ(runtime.Loop(), 0) << err.str();
  if (then) then(runtime.engine());
  probe = ProbeLayout(runtime.engine(), ignored);
  // Set after ProbeLayout, whose result replaces the whole probe. The normal output comes first
  // and the error output after it, not interleaved in time.
  probe.log = out.str() + err.str();
  return probe;
}

// The pointer leads into the probe's own list, so it must not outlive the probe. If several
// controls share a path, the first one found is returned.
const Control* Find(const Probe& probe, const std::string& path) {
  for (const auto& c : probe.controls)
    if (c.path == path) return &c;
  return nullptr;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace layoutprobe
