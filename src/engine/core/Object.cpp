/*
 * Changes the object tree and the active and enabled flags, and reports those changes to the
 * engine. Flags and parent links are updated before the engine refreshes activation or hears of an
 * enabled change, so it reads the new state. Parent and child pointers mirror each other and must
 * change together. Activity, paths and world matrices are worked out from the parent chain at each
 * call, with no cached copy to invalidate here.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Component ----------------------------------------------------------------------------------

Engine& Component::engine() const { return gameObject_->engine(); }
Transform& Component::transform() const { return gameObject_->transform; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().NotifyEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

TaskHandle Component::StartTask(Task task) {
  // The component's own enabled flag is not tested, so a disabled component on an active object
  // can still start tasks.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return {};  // an inactive owner runs no tasks
  return engine().tasks().Start(this, std::move(task));
}

void Component::StopAllTasks() { engine().tasks().StopOwnedBy(this); }

// GameObject ---------------------------------------------------------------------------------

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to make the whole branch below it inactive, whatever the
  // objects' own flags say.
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_->TouchHierarchy();
  engine_->RefreshActivation(*this);
}

RectTransform& GameObject::AddRect() {
  // A repeated call returns the existing rectangle with its values intact.
  if (!rect_) {
    rect_.emplace();
    engine_->TouchHierarchy();
  }
  return *rect_;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  // Walking up from the new parent meets this object if the parent is the object itself or one of
  // its descendants; the call then changes nothing.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Must be read before the links change; comparing it afterwards shows whether the move switched
  // the branch on or off, as when an active child goes under an inactive parent.
  const bool wasActive = activeInHierarchy();
  engine_->TouchHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    survives_ = false;  // only roots carry the mark; a child lives as long as its root
  }
  if (wasActive != activeInHierarchy()) engine_->RefreshActivation(*this);
  // The flush frees a doomed parent, so a child that joins it now must go with it.
  if (parent_ && parent_->destroyed_) engine_->Destroy(this);
}

int GameObject::siblingIndex() const {
  // Roots have no sibling list here, so each reports 0.
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  engine_->TouchHierarchy();
  std::erase(s, this);
  // The size no longer counts this object, so it is itself the last valid position: among three
  // siblings, 99 becomes 2 and puts the object at the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  // "Panel/Ok" looks for "Panel" here, then "Ok" below it. An empty path returns this object. Only
  // the first live match at each level is followed, so a later sibling of the same name is not
  // tried.
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : current->children_)
      if (!c->destroyed_ && c->name_ == part) { next = c; break; }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

// A loop, not recursion: trees built in code have no depth limit.
std::string GameObject::Path() const {
  std::vector<const std::string*> names;
  for (const GameObject* o = this; o; o = o->parent_) names.push_back(&o->name_);
  // The names were gathered from this object upwards, so the last is the root's; the list holds at
  // least this object's own name.
  std::string path = *names.back();
  for (auto it = names.rbegin() + 1; it != names.rend(); ++it) path.append("/").append(**it);
  return path;
}

Affine2 GameObject::LocalMatrix() const {
  const auto& t = transform;
  return Affine2::TRS(t.localPosition.xy(), t.localEulerAngles.z, t.localScale.xy());
}

Affine2 GameObject::WorldMatrix() const {
  // The parent's matrix stands on the left so that the local placement applies first and each
  // ancestor's after it.
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner must be set before the engine is told, because engine() and transform() on the
  // component go through it.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->OnComponentAdded(*raw);
  return raw;
}

}  // namespace engine
