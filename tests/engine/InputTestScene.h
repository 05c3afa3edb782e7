// A headless engine with input, pointer dispatch and the renderer, and a world target to press on.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/input/Pointer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

namespace inputtest {

using namespace engine;

// Writes "down 0", "begindrag 1", ... into a shared log; keeps the last data it saw.
class Recorder : public Component, public IPointerHandler {
 public:
  // Not owned and must outlive the recorder's last event. While null, nothing is logged but last
  // and drags are still filled.
  std::vector<std::string>* log = nullptr;
  std::string tag;  // prefixed when set: "A:down 0"
  PointerEventData last;
  std::vector<PointerEventData> drags;

  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnBeginDrag(const PointerEventData& d) override { Note("begindrag", d); }
  void OnDrag(const PointerEventData& d) override {
    drags.push_back(d);
    Note("drag", d);
  }
  void OnEndDrag(const PointerEventData& d) override { Note("enddrag", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }

 private:
  void Note(const char* what, const PointerEventData& d) {
    // Set before the log is checked, and by every callback, so after a Step it holds the data of
    // the latest notification of whatever kind.
    last = d;
    if (log) log->push_back((tag.empty() ? "" : tag + ":") + what + " " + std::to_string(d.pointerId));
  }
};

// The target screen is `width` x `height`; the camera shows one world unit per canvas pixel with
// world (0, 0) at the canvas centre (540, 960).
class InputScene : public ::testing::Test {
 protected:
  explicit InputScene(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  void SetUp() override {
    // The engine takes ownership of each system, and the raw pointers kept here are valid as long
    // as it lives.
    input = engine.AddSystem(std::make_unique<Input>(CreateSdlInputBackend(), &engine));
    dispatcher = engine.AddSystem(std::make_unique<PointerDispatcher>(engine));
    renderer = engine.AddSystem(std::make_unique<Renderer>(CreateHeadlessBackend(width_, height_)));
    // SDL's event queue belongs to the process, not to the engine. Events left by start-up or by
    // an earlier test would otherwise be handled in this test's first Step.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    // The orthographic size is half the visible height, so 960 shows 1920 units over the 1920
    // canvas pixels.
    cam->orthographicSize = 960;
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // A 200 x 200 square centred at canvas `centre`, with a Recorder.
  Recorder* AddTarget(const std::string& name, Vec2 centre, int sortingOrder = 0) {
    auto* o = engine.CreateObject(name);
    // Canvas y grows downwards and world y upwards, hence the swapped subtraction: canvas (100,
    // 100) becomes world (-440, 860).
    o->transform.localPosition = {centre.x - 540, 960 - centre.y, 0};
    o->transform.localScale = {200, 200, 1};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin("quad");
    r->material = std::make_shared<Material>();
    r->sortingOrder = sortingOrder;
    auto* rec = o->AddComponent<Recorder>();
    rec->log = &log;
    rec->tag = name;
    return rec;
  }

  Vec2 Screen(Vec2 canvas) const { return renderer->screen().ToScreen(canvas); }

  // Positions are given in canvas pixels and turned into screen pixels first, so the same test
  // coordinates work for any window size.
  void PushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, Vec2 canvas) {
    const Vec2 s = Screen(canvas);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    // SDL reports fingers as fractions of the window, not in pixels: screen x 280 in a window 540
    // wide is sent as about 0.519.
    e.tfinger.x = s.x / float(width_);
    e.tfinger.y = s.y / float(height_);
    e.tfinger.pressure = 1;
    // SDL_PushEvent returns 1 only when the event was queued. A failed ASSERT leaves just this
    // helper, and the calling test goes on.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushMouse(Uint32 type, Uint32 which, Vec2 canvas) {
    const Vec2 s = Screen(canvas);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.state = SDL_BUTTON_LMASK;
      // SDL mouse positions are whole pixels, so a fraction is cut off. Canvas points that map to
      // whole screen pixels arrive exactly.
      e.motion.x = int(s.x), e.motion.y = int(s.y);
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = int(s.x), e.button.y = int(s.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  Engine engine;
  // These three are null until SetUp has run.
  Input* input = nullptr;
  PointerDispatcher* dispatcher = nullptr;
  Renderer* renderer = nullptr;
  // Shared by all targets, so the order of events across different objects can be checked too.
  std::vector<std::string> log;

 private:
  // The size given to the headless backend. PushFinger divides by it, so the two must agree.
  int width_, height_;
};

using Log = std::vector<std::string>;

}  // namespace inputtest
