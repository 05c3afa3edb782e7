// Controls that take pointer input: the shared base, Button and Toggle.
//
//   Selectable        IPointerHandler component
//     interactable              off: no clicks, no value changes; the target shows disabledColor
//     targetGraphic             the graphic tinted by state (defaults to a Graphic on the same object)
//     normalColor / pressedColor / disabledColor   tints multiplied into targetGraphic's colour
//     IsInteractable()          interactable and every CanvasGroup above allows interaction
//     pressed()                 a pointer went down on it and has not been released or dragged away
//   Drags that start on a control that does not drag itself go to the nearest parent carrying an
//   IDragReceiver (a ScrollRect), so a list of buttons still scrolls; the press then clicks nothing.
//
//   Button            onClick: raised once per click (press and release over it, no drag)
//   ClickHook         a callback on a button's click that comes off with its holder
//   Toggle            isOn; a click flips it; onValueChanged(bool) on every change;
//                     `checkmark` (an object) is active exactly while isOn
//     SetIsOn(b)                sets and notifies when it changes
//     SetIsOnWithoutNotify(b)   sets silently
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"

namespace engine::ui {

class Graphic;

// Marks a component that takes drags forwarded from the controls inside it.
class IDragReceiver : public IPointerHandler {};

class Selectable : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 protected:
  void ApplyTint();

 private:
  bool pressed_ = false;
  Weak<GameObject> dragTarget_;  // where this gesture's drag is forwarded
};

class Button : public Selectable {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData& data) override;
};

// One callback held on a button's click by a component that attaches itself at start. Dropping the
// hook (or destroying its holder) takes the callback off: the button may outlive the holder.
class ClickHook {
 public:
  ClickHook() = default;
  ClickHook(const ClickHook&) = delete;
  ClickHook& operator=(const ClickHook&) = delete;
  ~ClickHook() { Detach(); }

  void Attach(Button& button, std::function<void()> callback);
  void Detach();

 private:
  Weak<Button> button_;
  Event<>::Connection connection_ = 0;
};

class Toggle : public Selectable {
 public:
  bool isOn = false;
  GameObject* checkmark = nullptr;
  Event<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override { ShowCheckmark(); }
  void LateUpdate() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowCheckmark();
};

}  // namespace engine::ui
