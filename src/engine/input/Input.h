// The input state components read, refreshed at the start of every frame.
//
//   Input* in = engine.GetSystem<Input>();   (or Input::Of(engine))
//   GetKeyDown(k) / GetKey(k) / GetKeyUp(k)  pressed this frame / held / released this frame
//   textInput()           UTF-8 typed this frame (for input fields)
//   touchCount()          fingers on the screen now; the held left mouse button counts as finger 0
//   GetTouch(i)           the i-th contact (ordered by pointer id): id, position, delta, phase
//   touchSupported()      true: the mouse stands in for a finger on desktops
//   acceleration()        from the device's accelerometer in g, zero without one
//   wheelDelta()          mouse-wheel notches this frame, positive away from the user (fractions on
//                         precise wheels and touchpads)
//   GetMouseButton(b)     the right or middle button is held (the left one is finger 0 instead)
//   mousePosition()       where the mouse was last seen, screen pixels
//   language()            two upper-case letters ("EN"): --language, else the system's first
//                         preferred locale, else "EN"
//   pointerEvents()       this frame's presses, moves and releases in arrival order (the
//                         PointerDispatcher turns them into notifications)
//   Inject(event)         feeds an event at the very start of the input path (the platform's event
//                         queue), exactly as a person would: scripted play and tests use it
//
// Contacts get pointer ids 0, 1, 2 ... in the order they went down; a released id is free again and
// the next contact takes the lowest free one. Positions are screen pixels (y down); canvasPosition
// is the same point on the canvas in force (portrait 1080 x 1920 or landscape 1920 x 1080).
// Key codes (KeyCode below) are stable numbers, since configuration files store them: letters are
// lower-case ASCII, digits '0'..'9', Escape 27, BackQuote 96.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,  // '0'; Alpha1..Alpha9 follow
  BackQuote = 96,
  A = 97,  // 'a'; B..Z follow as lower-case ASCII
  Z = 122,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282,  // F2..F12 follow
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
};

constexpr KeyCode KeyForChar(char c) { return static_cast<KeyCode>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// "escape", "backquote", "a".."z", "0".."9", "up", "down", "left", "right", "ctrl", "shift", "alt",
// "return"/"enter", "space", "tab", "backspace", "delete", "pageup", "pagedown", "home", "end",
// "f1".."f12"; nullopt otherwise.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// "ctrl+z" -> {LeftControl, Z}: modifiers first, the last key last. Empty when any part is unknown.
std::vector<KeyCode> ParseKeyCombo(std::string_view combo);

// The mouse buttons that are not finger 0: a desktop's second way to act on the screen.
enum class MouseButton { Left, Middle, Right };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;        // screen pixels
  Vec2 canvasPosition;
  Vec2 deltaPosition;   // screen pixels since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

struct PointerInput {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointerId = 0;
  Vec2 position;  // screen pixels
};

// An event for the platform queue. Touch fingers are the platform's finger ids (any distinct
// numbers); positions are screen pixels.
// Text is typed text (UTF-8) as the platform's text-input event delivers it; it reaches textInput().
// MouseDown/MouseUp press `button`; MouseMove moves with the buttons held so far; MouseWheel turns
// the wheel by `wheel` notches at `position`.
struct InjectedEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, Text, MouseWheel };
  Kind kind = Kind::FingerDown;
  int64_t finger = 0;
  Vec2 position;
  KeyCode key = KeyCode::None;
  std::string text;
  MouseButton button = MouseButton::Left;
  float wheel = 0;
};

class InputBackend;

class Input final : public EngineSystem {
 public:
  // `engine` lets events injected before the first frame find the screen size.
  explicit Input(std::unique_ptr<InputBackend> backend, Engine* engine = nullptr);
  ~Input() override;
  static Input* Of(const Engine& engine) { return engine.GetSystem<Input>(); }

  void BeginFrame(Engine& engine) override;
  // Sleeps until input (or a window event) arrives or `seconds` have passed; for a loop with nothing to draw.
  void WaitForEvent(double seconds);

  bool GetKeyDown(KeyCode key) const;
  bool GetKey(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  const std::string& textInput() const { return text_; }

  int touchCount() const { return int(touches_.size()) - endedCount_; }
  // Contacts down now plus those that ended this frame (phase Ended), ordered by id.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* GetTouch(int index) const;
  bool touchSupported() const { return true; }
  Vec3 acceleration() const { return acceleration_; }
  float wheelDelta() const { return wheel_; }
  bool GetMouseButton(MouseButton button) const;
  Vec2 mousePosition() const { return mousePosition_; }

  const std::string& language() const { return language_; }
  // Empty: back to the system language.
  void SetLanguageOverride(std::string code);
  bool languageOverridden() const { return !languageOverride_.empty(); }  // --language was given

  const std::vector<PointerInput>& pointerEvents() const { return events_; }
  // The screen in pixels (the Renderer's target; the reference canvas without one).
  Vec2 screenSize() const;

  void Inject(const InjectedEvent& event);
  InputBackend& backend() { return *backend_; }

  // Called by the backend while it drains the platform queue (platform-facing).
  void OnKey(KeyCode key, bool down, bool repeat);
  void OnText(std::string_view utf8);
  void OnContactDown(uint64_t contact, Vec2 position);
  void OnContactMove(uint64_t contact, Vec2 position);
  void OnContactUp(uint64_t contact, Vec2 position);
  // The right and middle buttons and the wheel; the left button goes through OnContact*.
  void OnMouseButton(MouseButton button, bool down, Vec2 position);
  void OnMouseMove(Vec2 position) { mousePosition_ = position; }
  void OnWheel(float notches) { wheel_ += notches; }
  void OnQuit() { quit_ = true; }
  void OnFocus(bool focused) { focus_.push_back(focused); }
  void OnPause(bool paused) { pause_.push_back(paused); }

 private:
  Touch* Find(int id);
  int IdOf(uint64_t contact) const;
  Vec2 ToCanvas(Vec2 screen) const;

  std::unique_ptr<InputBackend> backend_;
  Engine* engine_ = nullptr;
  std::vector<int> held_, down_, up_;
  std::string text_;
  struct Contact { uint64_t key; int id; };
  std::vector<Contact> contacts_;
  std::vector<Touch> touches_;
  std::vector<Vec2> lastFramePosition_;  // parallel to touches_
  int endedCount_ = 0;
  std::vector<PointerInput> events_;
  Vec3 acceleration_{};
  float wheel_ = 0;
  bool middleHeld_ = false, rightHeld_ = false;
  Vec2 mousePosition_{};
  std::string language_ = "EN";
  std::string languageOverride_;
  bool quit_ = false;
  std::vector<bool> focus_, pause_;
};

// What the platform supplies: its event queue and device queries.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Drains the platform queue into `input` (OnKey, OnContactDown, ...).
  virtual void Pump(Input& input) = 0;
  // Pushes onto the platform queue; touch positions are normalized by `screenSize`.
  virtual void Inject(const InjectedEvent& event, Vec2 screenSize) = 0;
  virtual Vec3 Acceleration() = 0;
  // The first preferred locale's language ("en"), or empty.
  virtual std::string PreferredLanguage() = 0;
  // Sleeps until the platform has an event queued or `seconds` have passed.
  virtual void WaitForEvent(double /*seconds*/) {}
};

// The SDL event queue (keyboard, mouse as finger 0, touch, window and app events) and the
// accelerometer. Needs no display: only the events subsystem.
std::unique_ptr<InputBackend> CreateSdlInputBackend();

}  // namespace engine
