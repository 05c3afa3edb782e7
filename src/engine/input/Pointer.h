// Pointer notifications: presses, releases, drags and clicks delivered to what is under the pointer.
//
//   IPointerHandler        implement on a component; every notification is optional
//   PointerEventData       pointer id, screen and canvas position, delta since that pointer's previous
//                          notification, press position, whether it is dragging, the gesture's target
//   IPointerRaycaster      finds the object under a point; queried in priority order (higher first)
//   IPointerCover          a system drawn over everything the raycasters see (the debug overlay): a
//                          point it covers hits nothing, so a press there reaches no handler
//   PointerDispatcher      EngineSystem (after Input): turns Input's pointer events into notifications
//     SetEnabled(bool)          off: no notifications at all, gestures in progress are dropped; the
//                               switch belongs to the scene: every scene begins with it on
//     dragThreshold             canvas pixels from the press point before a drag begins (10)
//     AddRaycaster(r, prio)     the UI registers kUiPriority; the world raycaster (cameras) is built in
//     AddFallbackHandler(h)     gets every gesture that starts over nothing (e.g. a screen-wide touch
//                               component); removed automatically when its component is destroyed
//     Raycast(screen)           the target a press at this point would get (nullptr: fallbacks, or
//                               nothing at all where Covered)
//     Covered(screen)           an IPointerCover system takes presses at this point
//
// A gesture belongs to the target found at press time: it keeps receiving that pointer's notifications
// even after the pointer leaves it. The target is the hit object or its nearest parent that carries an
// IPointerHandler; every active, enabled handler component on it is notified, in component order.
// Order per pointer: Down; BeginDrag then Drag (same data) once the threshold is crossed; Drag per move;
// Up; Click (no drag began and the release is over the same target); EndDrag (if a drag began).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class MeshRenderer;


struct PointerEventData {
  int pointerId = 0;
  Vec2 position;            // screen pixels, y down
  Vec2 canvasPosition;      // on the canvas in force (1080 x 1920 or 1920 x 1080)
  Vec2 delta;               // screen pixels since this pointer's previous notification
  Vec2 canvasDelta;
  Vec2 pressPosition;       // screen pixels where the gesture began
  Vec2 pressCanvasPosition;
  bool dragging = false;
  GameObject* target = nullptr;  // nullptr for fallback handlers
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

class IPointerRaycaster {
 public:
  virtual ~IPointerRaycaster() = default;
  // The topmost object under the point, or nullptr. A hit with no handler still stops lower raycasters.
  virtual GameObject* RaycastPointer(Vec2 screen, Vec2 canvas) = 0;
};

class IPointerCover {
 public:
  virtual ~IPointerCover() = default;
  virtual bool CoversPointer(Vec2 canvas) const = 0;
};

// Objects drawn by cameras (topmost camera by depth first) that carry, or have a parent that carries,
// an IPointerHandler. Objects without one are transparent to it.
class WorldPointerRaycaster final : public IPointerRaycaster {
 public:
  explicit WorldPointerRaycaster(Engine& engine) : engine_(&engine) {}
  GameObject* RaycastPointer(Vec2 screen, Vec2 canvas) override;

 private:
  Engine* engine_;
  std::vector<Camera*> cameras_;          // kept between raycasts: refilled, not reallocated
  std::vector<MeshRenderer*> renderers_;
};

class PointerDispatcher final : public EngineSystem {
 public:
  static constexpr int kUiPriority = 100;
  static constexpr int kWorldPriority = 0;

  explicit PointerDispatcher(Engine& engine);
  ~PointerDispatcher() override;
  static PointerDispatcher* Of(const Engine& engine) { return engine.GetSystem<PointerDispatcher>(); }

  void BeginFrame(Engine& engine) override;
  void SceneChanging(Engine&) override { SetEnabled(true); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  float dragThreshold = 10;

  void AddRaycaster(IPointerRaycaster* raycaster, int priority);
  void RemoveRaycaster(IPointerRaycaster* raycaster);
  void AddFallbackHandler(IPointerHandler* handler);
  void RemoveFallbackHandler(IPointerHandler* handler);

  GameObject* Raycast(Vec2 screen) const;
  bool Covered(Vec2 screen) const;
  // The object that receives notifications for a hit: `hit` or its nearest parent with a handler.
  static GameObject* HandlerTarget(GameObject* hit);
  // Pointers with a gesture in progress.
  int activeGestures() const { return int(gestures_.size()); }

 private:
  struct Gesture {
    Weak<GameObject> target;
    bool fallback = false;  // started over nothing
    bool dragging = false;
    Vec2 pressScreen, pressCanvas, lastScreen, lastCanvas;
  };
  struct Fallback {
    IPointerHandler* handler;
    Weak<Component> owner;  // set when the handler is a component
    bool owned;
  };
  enum class Note { Down, Up, BeginDrag, Drag, EndDrag, Click };

  bool Hit(Vec2 screen, Vec2 canvas, GameObject*& target) const;
  void Deliver(const Gesture& g, Note note, const PointerEventData& data);
  PointerEventData Data(int id, const Gesture& g, Vec2 screen, Vec2 canvas) const;
  Vec2 ToCanvas(Vec2 screen) const;

  Engine* engine_;
  WorldPointerRaycaster world_;
  bool enabled_ = true;
  struct Entry { IPointerRaycaster* raycaster; int priority; uint64_t seq; };
  std::vector<Entry> raycasters_;
  uint64_t nextSeq_ = 0;
  std::vector<Fallback> fallbacks_;
  std::map<int, Gesture> gestures_;
};

}  // namespace engine
