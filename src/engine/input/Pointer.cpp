/*
 * Turns the frame's pointer events into calls on handlers, and so has to run after Input has
 * refreshed its event list. A press is tested against the cover, then against the raycasters in
 * priority order, and opens a gesture stored by pointer id; later moves and the release go to that
 * gesture, and are ignored if there is none. Data builds what handlers receive, and Deliver calls
 * either the target's components or the fallback list. Handlers may switch the dispatcher off,
 * destroy components or unregister in the middle of a notification, which is why enabled_ and the
 * handlers are checked again along the way.
 */
#include "engine/input/Pointer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"

namespace engine {

namespace {
// Only active, enabled handlers count, so an object whose handlers are all disabled passes the
// gesture on to its nearest parent with a live one.
bool HasHandler(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return true;
  return false;
}
}  // namespace

GameObject* PointerDispatcher::HandlerTarget(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (HasHandler(*o)) return o;
  return nullptr;
}

// Cameras hit from the top down: the highest depth draws last, so it is in front.
GameObject* WorldPointerRaycaster::RaycastPointer(Vec2 screen, Vec2) {
  Camera::All(*engine_, cameras_);
  const auto& cams = cameras_;
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    const Camera& cam = **it;
    if (!cam.isActiveAndEnabled()) continue;
    const ScreenMapping m = [&] {
      auto* r = engine_->GetSystem<Renderer>();
      return r ? r->screen() : ScreenMapping{};
    }();
    const Vec2 canvas = m.ToCanvas(screen);
    if (!cam.ViewportOnCanvas(m.canvasSize).Contains(canvas)) continue;
    // Carries world points to the canvas and then to the screen, so that Contains below can test
    // the raw screen position.
    const Affine2 worldToScreen = m.CanvasToScreen() * cam.WorldToCanvasMatrix(m.canvasSize);
    cam.VisibleRenderers(renderers_);
    const auto& renderers = renderers_;
    // Walked from the end of the list, so where two renderers overlap the later one wins.
    for (auto r = renderers.rbegin(); r != renderers.rend(); ++r) {
      // Skipping objects that lead to no handler lets a press go through scenery to what lies
      // behind it. The renderer's own object is returned, and Hit looks up its handler target
      // again.
      if (!(*r)->mesh || !(*r)->material || !PointerDispatcher::HandlerTarget(&(*r)->gameObject())) continue;
      if ((*r)->Contains(worldToScreen * (*r)->gameObject().WorldMatrix(), screen)) return &(*r)->gameObject();
    }
  }
  return nullptr;
}

PointerDispatcher::PointerDispatcher(Engine& engine) : engine_(&engine), world_(engine) {
  AddRaycaster(&world_, kWorldPriority);
}

PointerDispatcher::~PointerDispatcher() = default;

// Dropped gestures get no Up or EndDrag. After switching back on, a pointer that is still down
// stays silent until its next press.
void PointerDispatcher::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) gestures_.clear();
}

void PointerDispatcher::AddRaycaster(IPointerRaycaster* raycaster, int priority) {
  // Adding a raycaster again moves it to the new priority, behind those already there with the
  // same one. Adding priorities 100, 0, 100 gives the first 100, the second 100, then 0.
  RemoveRaycaster(raycaster);
  raycasters_.push_back({raycaster, priority, nextSeq_++});
  std::stable_sort(raycasters_.begin(), raycasters_.end(), [](const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.seq < b.seq;
  });
}

void PointerDispatcher::RemoveRaycaster(IPointerRaycaster* raycaster) {
  std::erase_if(raycasters_, [raycaster](const Entry& e) { return e.raycaster == raycaster; });
}

void PointerDispatcher::AddFallbackHandler(IPointerHandler* handler) {
  RemoveFallbackHandler(handler);
  auto* component = dynamic_cast<Component*>(handler);
  // The last field records whether there was a component at all; an empty weak reference alone
  // could not tell a destroyed component from a handler that never was one. A handler of the
  // second kind is held by raw pointer and must be removed before it dies.
  fallbacks_.push_back({handler, Weak<Component>(component), component != nullptr});
}

void PointerDispatcher::RemoveFallbackHandler(IPointerHandler* handler) {
  std::erase_if(fallbacks_, [handler](const Fallback& f) { return f.handler == handler; });
}

Vec2 PointerDispatcher::ToCanvas(Vec2 screen) const {
  auto* r = engine_->GetSystem<Renderer>();
  return r ? r->screen().ToCanvas(screen) : screen;
}

// There are three outcomes: false means nothing is there and the fallbacks apply; true with a
// target means a handler was found; true with a null target means the point is blocked by the
// cover or by an object without handlers.
bool PointerDispatcher::Hit(Vec2 screen, Vec2 canvas, GameObject*& target) const {
  target = nullptr;
  // Found among the systems at each press: the cover (the overlay) may be added after the dispatcher.
  if (const auto* cover = engine_->GetSystem<IPointerCover>(); cover && cover->CoversPointer(canvas)) return true;
  auto raycasters = raycasters_;  // a raycaster may unregister while answering
  for (const auto& e : raycasters)
    if (GameObject* hit = e.raycaster->RaycastPointer(screen, canvas)) {
      target = HandlerTarget(hit);
      return true;
    }
  return false;
}

bool PointerDispatcher::Covered(Vec2 screen) const {
  const auto* cover = engine_->GetSystem<IPointerCover>();
  return cover && cover->CoversPointer(ToCanvas(screen));
}

GameObject* PointerDispatcher::Raycast(Vec2 screen) const {
  GameObject* target = nullptr;
  Hit(screen, ToCanvas(screen), target);
  return target;
}

PointerEventData PointerDispatcher::Data(int id, const Gesture& g, Vec2 screen, Vec2 canvas) const {
  PointerEventData d;
  d.pointerId = id;
  d.position = screen;
  d.canvasPosition = canvas;
  d.delta = screen - g.lastScreen;
  d.canvasDelta = canvas - g.lastCanvas;
  d.pressPosition = g.pressScreen;
  d.pressCanvasPosition = g.pressCanvas;
  d.dragging = g.dragging;
  d.target = g.target.get();
  return d;
}

void PointerDispatcher::Deliver(const Gesture& g, Note note, const PointerEventData& data) {
  // A handler's failure (a button's click among them) is logged and contained, as the frame loop
  // does for every other hook of a component: the frame and the process go on.
  auto call = [&](IPointerHandler& h, const Component* owner = nullptr) {
    try {
      switch (note) {
        case Note::Down: h.OnPointerDown(data); break;
        case Note::Up: h.OnPointerUp(data); break;
        case Note::BeginDrag: h.OnBeginDrag(data); break;
        case Note::Drag: h.OnDrag(data); break;
        case Note::EndDrag: h.OnEndDrag(data); break;
        case Note::Click: h.OnPointerClick(data); break;
      }
    } catch (const std::exception& e) {
      LogException("pointer notification of " + (owner ? owner->gameObject().Path() : std::string("a scene handler")) +
                   " threw: " + e.what());
    } catch (...) {
      LogException("pointer notification of " + (owner ? owner->gameObject().Path() : std::string("a scene handler")) +
                   " threw an unknown exception");
    }
  };
  if (g.fallback) {
    std::erase_if(fallbacks_, [](const Fallback& f) { return f.owned && !f.owner; });
    // Walks a copy because a handler may add or remove fallbacks while it runs. One added now
    // misses this notification; one removed is caught by the search in the live list below.
    auto list = fallbacks_;
    for (const auto& f : list) {
      if (!enabled_) return;
      if (f.owned && (!f.owner || !f.owner->isActiveAndEnabled())) continue;
      if (std::none_of(fallbacks_.begin(), fallbacks_.end(), [&](const Fallback& o) { return o.handler == f.handler; }))
        continue;  // removed by an earlier handler of this notification
      call(*f.handler);
    }
    return;
  }
  GameObject* target = g.target.get();
  if (!target) return;
  // Weak references are collected before the first call, since a handler may add or destroy
  // components on the target. Each is checked again just before its turn.
  std::vector<Weak<Component>> handlers;
  for (const auto& c : target->components())
    if (dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& w : handlers) {
    if (!enabled_) return;
    Component* c = w.get();
    if (!c || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<IPointerHandler*>(c), c);
  }
}

void PointerDispatcher::BeginFrame(Engine& engine) {
  Input* input = Input::Of(engine);
  if (!input || !enabled_) return;
  for (const PointerInput& ev : input->pointerEvents()) {
    if (!enabled_) return;
    const Vec2 canvas = ToCanvas(ev.position);
    switch (ev.kind) {
      case PointerInput::Kind::Down: {
        GameObject* target = nullptr;
        const bool hit = Hit(ev.position, canvas, target);
        if (hit && !target) break;  // something without handlers is on top: it swallows the press
        Gesture g;
        g.target = target;
        g.fallback = !hit;
        g.pressScreen = g.lastScreen = ev.position;
        g.pressCanvas = g.lastCanvas = canvas;
        // Stored before delivery, so that a Down handler calling SetEnabled(false) also drops this
        // new gesture.
        gestures_[ev.pointerId] = g;
        Deliver(g, Note::Down, Data(ev.pointerId, g, ev.position, canvas));
        break;
      }
      case PointerInput::Kind::Move: {
        auto it = gestures_.find(ev.pointerId);
        if (it == gestures_.end()) break;
        Gesture& g = it->second;
        if (!g.dragging) {
          // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly
          // 10 away and starts the drag. Shorter moves leave the last position at the press point,
          // so the first drag's delta covers the whole way, here (6, 8).
          if ((canvas - g.pressCanvas).Length() < dragThreshold) break;
          g.dragging = true;
          const auto data = Data(ev.pointerId, g, ev.position, canvas);
          Deliver(g, Note::BeginDrag, data);
          Deliver(g, Note::Drag, data);
        } else {
          Deliver(g, Note::Drag, Data(ev.pointerId, g, ev.position, canvas));
        }
        // Looked up again because a handler may have cleared the gestures by switching the
        // dispatcher off.
        if (auto again = gestures_.find(ev.pointerId); again != gestures_.end()) {
          again->second.lastScreen = ev.position;
          again->second.lastCanvas = canvas;
        }
        break;
      }
      case PointerInput::Kind::Up: {
        auto it = gestures_.find(ev.pointerId);
        if (it == gestures_.end()) break;
        const Gesture g = it->second;
        // Removed before any handler runs, so activeGestures() no longer counts it during Up; the
        // copy in g serves the remaining notifications.
        gestures_.erase(it);
        const auto data = Data(ev.pointerId, g, ev.position, canvas);
        Deliver(g, Note::Up, data);
        if (!g.dragging) {
          GameObject* now = nullptr;
          const bool hit = Hit(ev.position, canvas, now);
          // The hit is taken after Up was delivered, so changes made by that handler count. A
          // fallback gesture clicks only if the release is over nothing too; otherwise the target
          // must still exist and be the one hit.
          if (g.fallback ? !hit : (now && now == g.target.get())) Deliver(g, Note::Click, data);
        } else {
          Deliver(g, Note::EndDrag, data);
        }
        break;
      }
    }
  }
}

}  // namespace engine
