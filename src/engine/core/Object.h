// Scene objects and the components they carry.
//
//   GameObject  name, active flag, parent/children, transform, optional UI rectangle, components
//   Component   behaviour attached to one object; the engine calls its lifecycle hooks
//   Weak<T>     a reference that knows when its target was destroyed
//
// Objects are created and destroyed through the Engine (Engine::CreateObject, Engine::Destroy);
// destruction is deferred to the end of the frame, so pointers stay valid for the frame in which
// Destroy was called.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class Task;
class TaskHandle;

// Local placement relative to the parent. Rotation is Euler angles in degrees; the world is drawn
// orthographically, so drawing uses the z angle only.
struct Transform {
  Vec3 localPosition{};
  Vec3 localEulerAngles{};
  Vec3 localScale{1, 1, 1};
};

// A UI rectangle inside the parent's rectangle (y grows upwards, like the world).
// Anchors are fractions of the parent rectangle; `anchoredPosition` is the offset of the pivot
// from the anchor reference point; `sizeDelta` is the size beyond the anchors' span.
// The layout pass resolves `rect` (in the object's own space, pivot at the origin) and writes the
// pivot position into transform.localPosition.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Rect rect{};  // resolved by the layout pass
};

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Engine& engine() const;
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Starts a timed task owned by this component: it ends when the component is destroyed or its
  // object deactivated, or through the returned handle.
  TaskHandle StartTask(Task task);
  void StopAllTasks();

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Instantiate, after copying the registered fields from `original` (of this same type): state of
  // its own that the copy must carry too, such as values it keeps to give back later.
  virtual void CopiedFrom(const Component& /*original*/) {}

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class GameObject;
  template <class T> friend class Weak;

  GameObject* gameObject_ = nullptr;
  std::shared_ptr<char> lifetime_ = std::make_shared<char>(0);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable was called and OnDisable not yet
  bool destroyed_ = false;
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return *engine_; }
  uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  // Objects marked so (roots only) survive scene changes, with their children.
  bool survivesSceneChange() const { return survives_; }

  int layer = 0;  // cameras draw the layers in their mask
  Transform transform;

  RectTransform* rect() { return rect_ ? &*rect_ : nullptr; }
  const RectTransform* rect() const { return rect_ ? &*rect_ : nullptr; }
  RectTransform& AddRect();

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* root();
  // A child put under an object already marked for destruction is destroyed with it.
  void SetParent(GameObject* parent);
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  // The descendant at a '/'-separated path of names ("Panel/Ok"), or nullptr.
  GameObject* FindChild(std::string_view path) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

  // Local-to-world for drawing and hit tests (position xy, rotation z, scale xy, parents applied).
  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }

  // Components -----------------------------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // f(T*) for every live component of type T, in order, without building a list.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) f(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  template <class T> friend class Weak;

  GameObject(Engine& engine, uint64_t id, std::string name) : engine_(&engine), id_(id), name_(std::move(name)) {}
  Component* Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  uint64_t id_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  bool survives_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::optional<RectTransform> rect_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<char> lifetime_ = std::make_shared<char>(0);
};

// A reference to a GameObject or Component that turns null once its target is destroyed
// (at the end of the frame in which Destroy was called). Use it for anything held across frames
// whose target may die first, such as scene objects held by survivors of a scene change.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : target_(target), alive_(target ? target->lifetime_ : nullptr) {}  // NOLINT: implicit on purpose
  T* get() const { return alive_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Weak(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace engine
