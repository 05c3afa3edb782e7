/*
 * Turns script lines into input events, window changes and screenshots. Each command checks its
 * arguments first and returns an empty step with the error set if they are wrong; otherwise it
 * returns a step that acts over one or more frames. Finger, mouse, wheel and key events go through
 * Input::Inject, with canvas positions converted at the moment of injection, so a resize between
 * steps is taken into account. Focus and pause call the input system directly, while resize and
 * screenshot go to the renderer.
 */
#include "app/InputCommands.h"

#include <vector>

#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

namespace app {

using engine::InjectedEvent;
using engine::Vec2;

namespace {

// Scripted fingers never reuse a platform finger id, so they cannot collide with ones still down.
int64_t NextFinger() {
  // The counter lives as long as the process, so later gestures go on from the last id and do not
  // repeat one.
  static int64_t next = 1000;
  return next++;
}

// Reports the failure itself, so callers only need to stop on null.
engine::Input* InputOf(ScriptContext& ctx) {
  auto* input = engine::Input::Of(ctx.engine);
  if (!input) ctx.Fail("no input system: the presentation layer is not attached");
  return input;
}

// Without a renderer there is no scale to apply and the position passes through unchanged.
Vec2 ToScreen(ScriptContext& ctx, Vec2 canvas) {
  auto* r = ctx.engine.GetSystem<engine::Renderer>();
  return r ? r->screen().ToScreen(canvas) : canvas;
}

void Inject(ScriptContext& ctx, InjectedEvent::Kind kind, int64_t finger, Vec2 canvas) {
  if (auto* input = InputOf(ctx)) input->Inject({kind, finger, ToScreen(ctx, canvas), engine::KeyCode::None});
}

// Fingers move along straight lines: finger f is at from[f] + (to[f] - from[f]) * t.
ScriptStep Gesture(std::vector<Vec2> from, std::vector<Vec2> to, int steps) {
  // The ids are taken once, when the step is made, so down, moves and up of a finger share one id.
  // Both lists need the same length, since to is indexed by the fingers of from.
  std::vector<int64_t> fingers;
  for (std::size_t f = 0; f < from.size(); ++f) fingers.push_back(NextFinger());
  // The two extra frames are the press and the release. A drag from 0 to 100 in 10 steps presses
  // at 0 on frame 0, moves to 10 on frame 1 and to 100 on frame 10, and lifts at 100 on frame 11.
  // With 0 steps the move branch is never taken, so nothing is divided by zero.
  return EveryFrame(steps + 2, [=](ScriptContext& ctx, int k) {
    using K = InjectedEvent::Kind;
    for (std::size_t f = 0; f < fingers.size(); ++f) {
      if (k == 0) Inject(ctx, K::FingerDown, fingers[f], from[f]);
      else if (k <= steps) Inject(ctx, K::FingerMove, fingers[f], engine::Lerp(from[f], to[f], float(k) / float(steps)));
      else Inject(ctx, K::FingerUp, fingers[f], to[f]);
    }
  });
}

// The right mouse button held from `from` to `to`: a desktop's second drag (it moves the grid).
ScriptStep RightDrag(Vec2 from, Vec2 to, int steps) {
  // Uses the same frame plan as Gesture, but with one mouse event a frame, apart from the first,
  // which sends two.
  return EveryFrame(steps + 2, [=](ScriptContext& ctx, int k) {
    auto* input = InputOf(ctx);
    if (!input) return;
    using K = InjectedEvent::Kind;
    InjectedEvent e{K::MouseMove, 0, ToScreen(ctx, from), engine::KeyCode::None};
    e.button = engine::MouseButton::Right;
    if (k == 0) {
      // The pointer is moved to the start before the button goes down, so the press does not
      // follow a jump from wherever it was.
      input->Inject(e);
      e.kind = K::MouseDown;
    } else if (k <= steps) {
      e.position = ToScreen(ctx, engine::Lerp(from, to, float(k) / float(steps)));
    } else {
      // The release repeats the end position, which the last move had already reached.
      e.kind = K::MouseUp;
      e.position = ToScreen(ctx, to);
    }
    input->Inject(e);
  });
}

// A missing argument gives the default; one that is present must be at least 1. An empty result
// means that error has been set.
std::optional<int> Steps(const ScriptArgs& args, std::size_t i, std::string& error) {
  if (args.size() <= i) return 10;
  auto n = args.Integer(i, error, 1);
  if (!n) return std::nullopt;
  return int(*n);
}

// Reads `count` numbers starting at argument 0.
std::optional<std::vector<float>> Numbers(const ScriptArgs& args, std::size_t count, std::string& error) {
  std::vector<float> out;
  for (std::size_t i = 0; i < count; ++i) {
    auto v = args.Number(i, error);
    if (!v) return std::nullopt;
    out.push_back(float(*v));
  }
  return out;
}

// Both fingers keep this distance for the whole pan, so the gesture contains no pinch.
constexpr float kPanSpread = 200;

}  // namespace

void RegisterInputCommands(ScriptCommands& commands) {
  commands.Add({"tap", "tap X Y", 2, 2, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = Numbers(args, 2, error);
                  if (!v) return {};
                  const Vec2 p{(*v)[0], (*v)[1]};
                  // Start and end are the same point with no moves between, which leaves just the
                  // press and the release on the next frame.
                  return Gesture({p}, {p}, 0);
                }});
  commands.Add({"drag", "drag X0 Y0 X1 Y1 [STEPS]", 4, 5, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = Numbers(args, 4, error);
                  // STEPS is read only after the coordinates were good, so their error is not
                  // overwritten. The other drag commands do the same.
                  auto steps = v ? Steps(args, 4, error) : std::nullopt;
                  if (!v || !steps) return {};
                  return Gesture({{(*v)[0], (*v)[1]}}, {{(*v)[2], (*v)[3]}}, *steps);
                }});
  commands.Add({"pinch", "pinch CX CY D0 D1 [STEPS]", 4, 5, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = Numbers(args, 4, error);
                  auto steps = v ? Steps(args, 4, error) : std::nullopt;
                  if (!v || !steps) return {};
                  // The distances are halved because each finger sits on its own side of the
                  // centre. For "pinch 540 960 200 600" the fingers start at x 440 and 640 and end
                  // at 240 and 840, both at y 960.
                  const float cx = (*v)[0], cy = (*v)[1], d0 = (*v)[2] / 2, d1 = (*v)[3] / 2;
                  return Gesture({{cx - d0, cy}, {cx + d0, cy}}, {{cx - d1, cy}, {cx + d1, cy}}, *steps);
                }});
  commands.Add({"pan", "pan X0 Y0 X1 Y1 [STEPS]", 4, 5, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = Numbers(args, 4, error);
                  auto steps = v ? Steps(args, 4, error) : std::nullopt;
                  if (!v || !steps) return {};
                  const float h = kPanSpread / 2;
                  const Vec2 a{(*v)[0], (*v)[1]}, b{(*v)[2], (*v)[3]};
                  // The given points are the middle between the fingers: from X0 = 300 they start
                  // at x 200 and 400.
                  return Gesture({a - Vec2{h, 0}, a + Vec2{h, 0}}, {b - Vec2{h, 0}, b + Vec2{h, 0}}, *steps);
                }});
  commands.Add({"rdrag", "rdrag X0 Y0 X1 Y1 [STEPS]", 4, 5, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = Numbers(args, 4, error);
                  auto steps = v ? Steps(args, 4, error) : std::nullopt;
                  if (!v || !steps) return {};
                  return RightDrag({(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}, *steps);
                }});
  commands.Add({"wheel", "wheel DY", 1, 1, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = Numbers(args, 1, error);
                  if (!v) return {};
                  // One frame for the turn to arrive, one for it to be read and gone.
                  return EveryFrame(2, [dy = (*v)[0]](ScriptContext& ctx, int k) {
                    auto* input = InputOf(ctx);
                    // The second frame injects nothing; it only keeps the next command waiting
                    // until the turn has been read.
                    if (!input || k > 0) return;
                    // The turn is placed at the centre of the canvas, because the command takes no
                    // position.
                    InjectedEvent e{InjectedEvent::Kind::MouseWheel, 0, ToScreen(ctx, engine::CanvasSize(ctx.engine) / 2.f),
                                    engine::KeyCode::None};
                    e.wheel = dy;
                    input->Inject(e);
                  });
                }});
  commands.Add({"key", "key NAME", 1, 1, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  const auto keys = engine::ParseKeyCombo(args[0]);
                  // An empty list means the name was not understood, and the script line is
                  // refused before it runs.
                  if (keys.empty()) {
                    error = args.Describe(0) +
                            " must be a key (escape, backquote, a..z, 0..9, up, down, left, right, return, space, "
                            "tab, backspace, delete, f1..f12) or a combo such as ctrl+z, got \"" + args[0] + "\"";
                    return {};
                  }
                  // Keys go down in the order given and come up in reverse. For ctrl+z, ctrl is
                  // pressed before z on the first frame and released after it on the second, so
                  // the modifier is held around the key.
                  return EveryFrame(2, [keys](ScriptContext& ctx, int k) {
                    auto* input = InputOf(ctx);
                    if (!input) return;
                    if (k == 0)
                      for (auto key : keys) input->Inject({InjectedEvent::Kind::KeyDown, 0, {}, key});
                    else
                      for (auto it = keys.rbegin(); it != keys.rend(); ++it)
                        input->Inject({InjectedEvent::Kind::KeyUp, 0, {}, *it});
                  });
                }});
  commands.Add({"focus", "focus lost|gained", 1, 1, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = args.OneOf(0, {"lost", "gained"}, error);
                  if (!v) return {};
                  // Into the queue the platform's window events use; told at the start of the frame.
                  return EveryFrame(1, [gained = *v == "gained"](ScriptContext& ctx, int) {
                    if (auto* input = InputOf(ctx)) input->OnFocus(gained);
                  });
                }});
  commands.Add({"pause", "pause on|off", 1, 1, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  auto v = args.OneOf(0, {"on", "off"}, error);
                  if (!v) return {};
                  return EveryFrame(1, [paused = *v == "on"](ScriptContext& ctx, int) {
                    if (auto* input = InputOf(ctx)) input->OnPause(paused);
                  });
                }});
  commands.Add({"resize", "resize W H", 2, 2, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  // Both sides must be at least 1; H is read only if W was good, which keeps the
                  // first error.
                  const auto w = args.Integer(0, error, 1), h = w ? args.Integer(1, error, 1) : std::nullopt;
                  if (!w || !h) return {};
                  // Exactly 8192 is still accepted.
                  if (*w > 8192 || *h > 8192) {
                    error = "resize: at most 8192 pixels a side, got " + args[0] + " x " + args[1];
                    return {};
                  }
                  // The window (or target) takes the size now; the frame after sees it.
                  return [w = int(*w), h = int(*h)](ScriptContext& ctx) {
                    auto* r = ctx.engine.GetSystem<engine::Renderer>();
                    // A missing renderer and a refused size end in the same failure, and the test
                    // order keeps backend() from being called on null.
                    if (!r || !r->backend().Resize(w, h)) {
                      ctx.Fail("resize: this target cannot take a new size");
                      return StepResult::Fail;
                    }
                    return StepResult::Done;
                  };
                }});
  // The file name is not checked while the script is read, so a path that cannot be written fails
  // only when the step runs.
  commands.Add({"screenshot", "screenshot FILE", 1, 1, [](const ScriptArgs& args, std::string&) -> ScriptStep {
                  return [file = args[0]](ScriptContext& ctx) {
                    auto* r = ctx.engine.GetSystem<engine::Renderer>();
                    if (!r) {
                      ctx.Fail("screenshot: no renderer: the presentation layer is not attached");
                      return StepResult::Fail;
                    }
                    std::string error;
                    if (!r->Screenshot(file, &error)) {
                      ctx.Fail("screenshot " + file + ": " + error);
                      return StepResult::Fail;
                    }
                    return StepResult::Done;
                  };
                }});
}

}  // namespace app
