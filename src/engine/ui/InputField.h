// A one-line text entry: click to focus, type, Enter (or a press elsewhere) to finish.
//
//   text              the entered text (UTF-8)
//   textComponent     the Text that shows it (with a blinking caret while focused)
//   placeholder       an object shown while the text is empty and the field is not focused
//   characterLimit    0: none; otherwise the most code points kept
//   focused()         whether typing goes here
//   Focus() / EndEdit()   take focus; give it up (raising onEndEdit)
//   SetText(t)        replaces the text (onValueChanged when it differs)
//   onValueChanged(string)  after every change while typing or by SetText
//   onEndEdit(string)       when focus ends: Enter, a press outside the field, disabling it
// Typed text comes from Input::textInput(); Backspace removes the last code point.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable {
 public:
  std::string text;
  Text* textComponent = nullptr;
  GameObject* placeholder = nullptr;
  int characterLimit = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  bool focused() const { return focused_; }
  void Focus();
  void EndEdit();
  void SetText(std::string value);

  void Start() override { Refresh(); }
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void Refresh();
  bool PressedOutside() const;

  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace engine::ui
