/*
 * Turns clicks and the frame's keyboard input into an edited string and shows it in a Text. While
 * focused, Update builds the next string and hands it to SetText, which enforces the limit and
 * raises the change event; Refresh then rewrites what is visible. EndEdit closes the edit after
 * Return, a press elsewhere, lost interactability or disabling.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// UTF-8 bytes after the first of a sequence have the form 10xxxxxx, so counting the others counts
// code points: C3 A9 is one.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += !Continuation(c);
  return n;
}

void PopCodePoint(std::string& s) {
  while (!s.empty() && Continuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusTime_ = engine().time().realtimeSinceStartup;
  Refresh();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event is raised, so a handler that calls EndEdit again returns at once.
  focused_ = false;
  Refresh();
  onEndEdit.Raise(text);
}

void InputField::SetText(std::string value) {
  if (characterLimit > 0)
    while (CodePoints(value) > std::size_t(characterLimit)) PopCodePoint(value);
  // Equal text raises nothing, which lets Update call this on every focused frame.
  if (value == text) return;
  text = std::move(value);
  Refresh();
  onValueChanged.Raise(text);
}

bool InputField::PressedOutside() const {
  const Input* input = Input::Of(engine());
  const RectTransform* rt = gameObject().rect();
  if (!input || !rt) return false;
  const auto* renderer = engine().GetSystem<Renderer>();
  for (const auto& ev : input->pointerEvents()) {
    if (ev.kind != PointerInput::Kind::Down) continue;
    const Vec2 canvas = renderer ? renderer->screen().ToCanvas(ev.position) : ev.position;
    if (!rt->rect.Contains(CanvasToLocal(gameObject(), canvas))) return true;
  }
  return false;
}

void InputField::Update() {
  if (!focused_) return;
  // Leaves before the input is read, so text typed in the frame of an outside press is not added.
  if (!IsInteractable() || PressedOutside()) return EndEdit();
  const Input* input = Input::Of(engine());
  if (!input) return;
  std::string next = text;
  next += input->textInput();
  if (input->GetKeyDown(KeyCode::Backspace)) PopCodePoint(next);
  SetText(std::move(next));
  if (input->GetKeyDown(KeyCode::Return)) EndEdit();
}

void InputField::LateUpdate() {
  Refresh();  // the caret blinks
  ApplyTint();
}

void InputField::OnDisable() {
  EndEdit();
  Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::Refresh() {
  if (placeholder) {
    const bool show = text.empty() && !focused_;
    if (placeholder->activeSelf() != show) placeholder->SetActive(show);
  }
  if (!textComponent) return;
  const double since = engine().time().realtimeSinceStartup - focusTime_;
  // Shown for the first half of each second since focus: on at 1.3 s, off at 1.7 s.
  const bool caret = focused_ && std::fmod(since, 1.0) < 0.5;
  textComponent->text = caret ? text + "|" : text;
}

}  // namespace engine::ui
