// Input from the SDL event queue. Works without a display: only the events subsystem is needed,
// so scripted and test input take the same path as a person's.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/Input.h"

namespace engine {
namespace sdl {
namespace {

// The mouse is one more contact, as finger 0 would be on a phone.
constexpr uint64_t kMouseContact = ~uint64_t{0};
// Touch device id of injected fingers: any id but SDL_MOUSE_TOUCHID (-1) and real devices.
constexpr SDL_TouchID kInjectedTouch = 0x1A5E;

// Puts the device in the high half and the finger in the low half, so finger 0 on two touch
// devices gives two contacts. Down, move and up of one finger give the same value, which ties them
// together.
uint64_t FingerContact(SDL_TouchID touch, SDL_FingerID finger) {
  return (static_cast<uint64_t>(touch) << 32) ^ static_cast<uint64_t>(finger);
}

struct KeyPair { SDL_Keycode sdl; KeyCode code; };
constexpr KeyPair kKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},         {SDLK_DOWN, KeyCode::DownArrow},       {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},   {SDLK_LCTRL, KeyCode::LeftControl},    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LSHIFT, KeyCode::LeftShift},   {SDLK_RSHIFT, KeyCode::RightShift},    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},      {SDLK_AC_BACK, KeyCode::Escape},       {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_PAGEUP, KeyCode::PageUp},      {SDLK_PAGEDOWN, KeyCode::PageDown},    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
};

KeyCode FromSdl(SDL_Keycode k) {
  // These keys have the same number in both enumerations, so a cast is enough; the rest need the
  // offset below or the table.
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') || k == SDLK_ESCAPE || k == SDLK_BACKQUOTE ||
      k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_SPACE || k == SDLK_DELETE)
    return static_cast<KeyCode>(k);
  // Both F-key ranges run in sequence: F3 is two past F1 on either side.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (k - SDLK_F1));
  for (const auto& p : kKeys)
    if (p.sdl == k) return p.code;
  return KeyCode::None;
}

// The reverse of FromSdl, for injected keys. A key with no counterpart gives SDLK_UNKNOWN.
SDL_Keycode ToSdl(KeyCode c) {
  const int v = int(c);
  if (v > 0 && v < 128) return v;
  if (v >= int(KeyCode::F1) && v < int(KeyCode::F1) + 12) return SDLK_F1 + (v - int(KeyCode::F1));
  // Back and keypad Enter are skipped because they share their codes with Escape and Return: they
  // translate inward only.
  for (const auto& p : kKeys)
    if (p.code == c && p.sdl != SDLK_AC_BACK && p.sdl != SDLK_KP_ENTER) return p.sdl;
  return SDLK_UNKNOWN;
}

// The modifier bit a key holds down, or 0 for other keys, so that Inject can set or clear the
// result without testing the key first.
Uint16 ModOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_RCTRL: return KMOD_RCTRL;
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_RSHIFT: return KMOD_RSHIFT;
    case SDLK_LALT: return KMOD_LALT;
    case SDLK_RALT: return KMOD_RALT;
    default: return 0;
  }
}

// The window's drawable pixels per point (2 on a high-DPI screen, 1 headless).
Vec2 PixelsPerPoint(Uint32 windowId) {
  SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
  // Without a window or renderer, points and pixels count as the same, so callers can multiply or
  // divide by the result without a check.
  if (!r) return {1, 1};
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(r, &pw, &ph);
  SDL_GetWindowSize(w, &ww, &wh);
  if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {1, 1};
  return {float(pw) / float(ww), float(ph) / float(wh)};
}

// The window injected events are addressed to: keyboard focus first, then mouse focus, then the
// first that exists among ids 1 to 7. Gives 0 when there is no video or no such window, which
// PixelsPerPoint takes as a scale of 1.
Uint32 MainWindowId() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  if (SDL_Window* w = SDL_GetKeyboardFocus()) return SDL_GetWindowID(w);
  if (SDL_Window* w = SDL_GetMouseFocus()) return SDL_GetWindowID(w);
  for (Uint32 id = 1; id < 8; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

// Carries SDL's events to Input and turns scripted events into SDL ones. Inject only queues; the
// effect comes when Pump next drains the queue, through the same branches as real events.
// Positions are therefore converted twice: Inject takes screen pixels to SDL's units and Pump
// takes them back.
class SdlInputBackend final : public InputBackend {
 public:
  SdlInputBackend() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Sensors are optional: if this fails, input still works and Acceleration() reports zero.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
      sensorInit_ = true;
      // Stops at the first accelerometer that opens; one that fails to open leaves sensor_ null
      // and the search goes on.
      for (int k = 0; k < SDL_NumSensors() && !sensor_; ++k)
        if (SDL_SensorGetDeviceType(k) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(k);
    }
  }
  // The sensor closes before its subsystem quits. SDL counts subsystem starts, so the sensor one
  // is quit only if it was started here.
  ~SdlInputBackend() override {
    if (sensor_) SDL_SensorClose(sensor_);
    if (sensorInit_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // Whole milliseconds, at least 1: 0.25 s waits up to 250 ms, and 0.0004 s, which truncates to 0,
  // still waits 1 ms instead of returning at once.
  void WaitForEvent(double seconds) override {
    SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000)));  // leaves the event queued for Pump
  }

  void Pump(Input& input) override {
    // Finger positions arrive as fractions of the window and are scaled by this size; mouse
    // positions arrive in points and use PixelsPerPoint.
    const Vec2 screen = input.screenSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: input.OnQuit(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: input.OnKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
        case SDL_TEXTINPUT: input.OnText(e.text.text); break;
        // A touch also arrives as mouse events marked SDL_TOUCH_MOUSEID (and a mouse may arrive as
        // touches marked SDL_MOUSE_TOUCHID): those copies are dropped, so one tap is one gesture.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          const Vec2 s = PixelsPerPoint(e.button.windowID);
          const Vec2 p{float(e.button.x) * s.x, float(e.button.y) * s.y};
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          // The left button acts as a finger, so it goes to the contact calls; right and middle
          // are reported as mouse buttons.
          if (e.button.button == SDL_BUTTON_LEFT) {
            if (down) input.OnContactDown(kMouseContact, p);
            else input.OnContactUp(kMouseContact, p);
          } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
            input.OnMouseButton(e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Middle, down, p);
          }
          break;
        }
        case SDL_MOUSEMOTION: {
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          const Vec2 s = PixelsPerPoint(e.motion.windowID);
          const Vec2 p{float(e.motion.x) * s.x, float(e.motion.y) * s.y};
          input.OnMouseMove(p);
          // Each motion moves the pointer, but the contact moves only while the left button is
          // held, as a finger moves only while touching.
          if (e.motion.state & SDL_BUTTON_LMASK) input.OnContactMove(kMouseContact, p);
          break;
        }
        case SDL_MOUSEWHEEL: {
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
          // The precise value keeps the fractions of smooth scrolling; the whole-step value stands
          // in when it is zero.
          float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
          // Flipped (natural) scrolling reports the opposite sign, so it is turned back to keep
          // one meaning for up.
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
          input.OnWheel(y);
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
          const uint64_t c = FingerContact(e.tfinger.touchId, e.tfinger.fingerId);
          const Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
          if (e.type == SDL_FINGERDOWN) input.OnContactDown(c, p);
          else if (e.type == SDL_FINGERMOTION) input.OnContactMove(c, p);
          else input.OnContactUp(c, p);
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.OnFocus(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.OnFocus(false);
          break;
        case SDL_APP_WILLENTERBACKGROUND: input.OnPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: input.OnPause(false); break;
        default: break;
      }
    }
  }

  // Builds the SDL event a device would have sent for `ev` and queues it. `screen` must match the
  // size Pump reads from Input, or finger positions come back scaled.
  void Inject(const InjectedEvent& ev, Vec2 screen) override {
    SDL_Event e{};
    const Uint32 window = MainWindowId();
    const Vec2 s = PixelsPerPoint(window);
    // SDL mouse positions are whole points, so some precision is lost: at 2 pixels per point, 301
    // becomes 150.5, rounds to 151, and Pump reads it back as 302.
    const int mx = int(std::lround(ev.position.x / s.x)), my = int(std::lround(ev.position.y / s.y));
    using K = InjectedEvent::Kind;
    switch (ev.kind) {
      case K::FingerDown:
      case K::FingerMove:
      case K::FingerUp: {
        e.type = ev.kind == K::FingerDown ? SDL_FINGERDOWN : ev.kind == K::FingerMove ? SDL_FINGERMOTION : SDL_FINGERUP;
        e.tfinger.touchId = kInjectedTouch;
        e.tfinger.fingerId = ev.finger;
        // Finger x 540 on a screen 1080 wide is sent as 0.5. An empty screen gives 0 rather than a
        // division by zero.
        e.tfinger.x = screen.x > 0 ? ev.position.x / screen.x : 0;
        e.tfinger.y = screen.y > 0 ? ev.position.y / screen.y : 0;
        e.tfinger.pressure = ev.kind == K::FingerUp ? 0.f : 1.f;
        e.tfinger.windowID = window;
        break;
      }
      case K::MouseDown:
      case K::MouseUp: {
        const Uint8 button = ev.button == MouseButton::Right  ? SDL_BUTTON_RIGHT
                             : ev.button == MouseButton::Middle ? SDL_BUTTON_MIDDLE
                                                                : SDL_BUTTON_LEFT;
        e.type = ev.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.button = button;
        e.button.state = ev.kind == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = mx, e.button.y = my;
        // Remembered so that later injected moves carry the held buttons; without the left bit
        // Pump would not treat a move as a drag.
        if (ev.kind == K::MouseDown) mouseMask_ |= SDL_BUTTON(button);
        else mouseMask_ &= ~Uint32(SDL_BUTTON(button));
        break;
      }
      case K::MouseMove:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.state = mouseMask_;
        e.motion.x = mx, e.motion.y = my;
        break;
      case K::MouseWheel:
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = window;
        // A wheel of 0.4 rounds to 0 here, but preciseY still carries the 0.4, and Pump prefers
        // it.
        e.wheel.y = int(std::lround(ev.wheel));
        e.wheel.preciseY = ev.wheel;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = mx, e.wheel.mouseY = my;
        break;
      case K::KeyDown:
      case K::KeyUp: {
        const SDL_Keycode sym = ToSdl(ev.key);
        // Updated before the event is filled in, so pressing Shift already carries the Shift bit
        // and releasing it no longer does.
        if (ev.kind == K::KeyDown) mods_ |= ModOf(sym);
        else mods_ &= Uint16(~ModOf(sym));
        e.type = ev.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window;
        e.key.state = ev.kind == K::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mods_;
        break;
      }
      case K::Text: {
        // One SDL text event holds 31 bytes: longer text goes as several, cut between code points.
        for (std::size_t at = 0; at < ev.text.size();) {
          // With 3-byte characters, byte 31 falls inside the eleventh, so the end steps back to 30
          // and ten whole characters go out. Plain text of 40 bytes goes as 31 and 9.
          std::size_t end = std::min(ev.text.size(), at + sizeof(e.text.text) - 1);
          while (end > at && end < ev.text.size() && (static_cast<unsigned char>(ev.text[end]) & 0xC0) == 0x80) --end;
          SDL_Event t{};
          t.type = SDL_TEXTINPUT;
          t.text.windowID = window;
          t.text.timestamp = SDL_GetTicks();
          ev.text.copy(t.text.text, end - at, at);
          SDL_PushEvent(&t);
          at = end;
        }
        // The pieces are queued already; falling through would also push the unfilled `e`.
        return;
      }
    }
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }

  // In units of g: SDL reports metres per second squared, so 9.80665 becomes 1. Zero when there is
  // no accelerometer or the read fails.
  Vec3 Acceleration() override {
    float d[3] = {0, 0, 0};
    if (!sensor_ || SDL_SensorGetData(sensor_, d, 3) != 0) return {};
    return {d[0] / SDL_STANDARD_GRAVITY, d[1] / SDL_STANDARD_GRAVITY, d[2] / SDL_STANDARD_GRAVITY};
  }

  std::string PreferredLanguage() override {
#if defined(__unix__) && !defined(__ANDROID__)
    // SDL reads LANGUAGE, then LANG; the locale variables that override LANG for messages come
    // between them.
    const char* language = std::getenv("LANGUAGE");
    // An unset or empty LANGUAGE lets these decide, LC_ALL before LC_MESSAGES; an empty value
    // passes to the next.
    if (!language || !*language)
      for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        if (const char* value = std::getenv(name); value && *value) {
          const std::string locale = value;
          if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};  // no language
          // Keeps the language alone: "de_AT.UTF-8" gives "de".
          return locale.substr(0, locale.find_first_of("_.@"));
        }
#endif
    std::string out;
    // SDL lists locales by preference, so the first is taken. The list is the caller's to free,
    // and the name is copied out before that.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      if (locales[0].language) out = locales[0].language;
      SDL_free(locales);
    }
    return out;
  }

 private:
  // Null when no accelerometer was opened.
  SDL_Sensor* sensor_ = nullptr;
  bool sensorInit_ = false;
  Uint32 mouseMask_ = 0;  // buttons held by injected mouse events
  // Modifier keys held by injected key events; real keys do not change it.
  Uint16 mods_ = 0;
};

}  // namespace
}  // namespace sdl

std::unique_ptr<InputBackend> CreateSdlInputBackend() { return std::make_unique<sdl::SdlInputBackend>(); }

}  // namespace engine
