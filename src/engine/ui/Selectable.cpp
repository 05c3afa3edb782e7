/*
 * Pointer events set or clear the pressed state and retint at once, and LateUpdate retints each
 * frame to catch fields or groups that changed. OnBeginDrag picks the nearest ancestor that takes
 * drags; OnDrag and OnEndDrag reuse that choice, and the end drops it. Button and Toggle act on a
 * click only while interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Skips destroyed and inactive components, and does nothing for a null object, so a drag with no
// target is simply dropped.
template <class Fn>
void ForEachReceiver(GameObject* o, Fn fn) {
  if (!o) return;
  for (const auto& c : o->components())
    if (!c->IsDestroyed() && c->isActiveAndEnabled())
      if (auto* r = dynamic_cast<IDragReceiver*>(c.get())) fn(*r);
}

// Starts at the parent, so a receiver on the control's own object is not considered.
GameObject* NearestReceiver(GameObject& from) {
  for (GameObject* o = from.parent(); o; o = o->parent()) {
    bool found = false;
    ForEachReceiver(o, [&](IDragReceiver&) { found = true; });
    if (found) return o;
  }
  return nullptr;
}

}  // namespace

bool Selectable::IsInteractable() const { return interactable && GroupsInteractable(gameObject()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  if (!targetGraphic) return;
  targetGraphic->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

// The press is cleared first, so the control looks released as soon as the gesture becomes a drag.
void Selectable::OnBeginDrag(const PointerEventData& data) {
  pressed_ = false;
  ApplyTint();
  dragTarget_ = NearestReceiver(gameObject());
  ForEachReceiver(dragTarget_.get(), [&](IDragReceiver& r) { r.OnBeginDrag(data); });
}

void Selectable::OnDrag(const PointerEventData& data) {
  ForEachReceiver(dragTarget_.get(), [&](IDragReceiver& r) { r.OnDrag(data); });
}

void Selectable::OnEndDrag(const PointerEventData& data) {
  ForEachReceiver(dragTarget_.get(), [&](IDragReceiver& r) { r.OnEndDrag(data); });
  dragTarget_.reset();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}

// Detaching first keeps a hook to one callback, even when it is moved to another button.
void ClickHook::Attach(Button& button, std::function<void()> callback) {
  Detach();
  button_ = &button;
  connection_ = button.onClick.Connect(std::move(callback));
}

void ClickHook::Detach() {
  if (auto* b = button_.get()) b->onClick.Disconnect(connection_);
  button_.reset();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowCheckmark();
}

// Compares with the field: after a direct write of isOn = true, SetIsOn(true) raises nothing.
void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::LateUpdate() {
  ShowCheckmark();  // isOn may have been written as a field
  ApplyTint();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

// Runs every frame, so SetActive is called only on a mismatch.
void Toggle::ShowCheckmark() {
  if (checkmark && checkmark->activeSelf() != isOn) checkmark->SetActive(isOn);
}

}  // namespace engine::ui
