/*
 * Adds the `click` and `type` script commands, which act by injecting input events and never call
 * a control directly. Each command builds a step closure that carries its own progress and is
 * called again after each NextFrame until it returns Done or Fail. For `click`, the first call
 * finds the object and lets ClickPoint turn it into a screen point or a reason for failure; the
 * later calls only release and finish.
 */
#include "app/UiCommands.h"

#include <string>

#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace app {

using engine::GameObject;
using engine::InjectedEvent;
using engine::Vec2;

namespace {

// Far from the ids other commands use, so a click never takes over a finger still down.
int64_t NextFinger() {
  static int64_t next = 1'000'000;
  return next++;
}

// A match as a path wins over a match as a bare name; null when neither finds anything.
GameObject* FindTarget(engine::Engine& engine, const std::string& name) {
  if (GameObject* o = engine.FindPath(name)) return o;
  return engine.Find(name);
}

}  // namespace

// The checks run in order, and later ones rely on earlier ones: the canvas, rect and control are
// proved to exist before they are used. Each failing return uses the comma operator to set `why`
// and then yield nullopt; on success `why` is left untouched.
std::optional<Vec2> ClickPoint(engine::Engine& engine, GameObject& o, std::string& why) {
  if (!o.activeInHierarchy()) return why = "is inactive", std::nullopt;
  if (!engine::ui::IsShown(o)) return why = "is hidden (CanvasGroup alpha 0)", std::nullopt;
  auto* canvas = engine::ui::CanvasOf(o);
  if (!canvas || !o.rect()) return why = "is not a UI object on a canvas", std::nullopt;
  // The control may be an ancestor, as when a label inside a button is named. The point aimed at
  // is still the centre of the named object, not of the control.
  GameObject* control = engine::PointerDispatcher::HandlerTarget(&o);
  if (!control) return why = "has no control (nothing on it or above it takes pointer input)", std::nullopt;
  // A control without a Selectable has no interactable state to test and goes on to the next
  // check.
  if (auto* s = control->GetComponent<engine::ui::Selectable>(); s && !s->IsInteractable())
    return why = "is not interactable", std::nullopt;
  // Layout has to be settled before the rect is read, or the centre could come from outdated
  // positions.
  engine::ui::ResolveLayout(canvas->gameObject());
  const Vec2 point = engine::ui::LocalToCanvas(o).Apply(o.rect()->rect.Center());
  const Vec2 size = canvas->size();
  // The far edges are exclusive: on a canvas 1920 wide, x may be 0 but not 1920.
  if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
    return why = "is off the canvas (centre at " + std::to_string(int(point.x)) + ", " + std::to_string(int(point.y)) + ")",
           std::nullopt;
  auto* renderer = engine.GetSystem<engine::Renderer>();
  const Vec2 screen = renderer ? renderer->screen().ToScreen(point) : point;
  auto* dispatcher = engine::PointerDispatcher::Of(engine);
  if (!dispatcher) return why = "cannot be clicked: no pointer dispatcher", std::nullopt;
  // The overlay is asked separately, before the raycast, so that it gets its own message.
  if (dispatcher->Covered(screen)) return why = "is covered at its centre by the debug overlay", std::nullopt;
  GameObject* hit = dispatcher->Raycast(screen);
  // Only the very same control counts as a hit; another control, or none, means the tap would land
  // elsewhere.
  if (hit != control) return why = "is covered at its centre by " + (hit ? "\"" + hit->Path() + "\"" : std::string("something without a control")), std::nullopt;
  return screen;
}

void RegisterUiCommands(ScriptCommands& commands) {
  commands.Add({"click", "click OBJECT", 1, 1, [](const ScriptArgs& args, std::string&) -> ScriptStep {
                  const std::string name = args[0];
                  int k = 0;
                  int64_t finger = 0;
                  Vec2 screen;
                  // The mutable closure owns k, finger and screen between calls: k 0 presses, k 1
                  // releases, and the third call returns Done.
                  return [=](ScriptContext& ctx) mutable {
                    auto* input = engine::Input::Of(ctx.engine);
                    if (!input) return ctx.Fail("click: no input system"), StepResult::Fail;
                    switch (k++) {
                      case 0: {
                        GameObject* o = FindTarget(ctx.engine, name);
                        if (!o) return ctx.Fail("click " + name + ": no such object"), StepResult::Fail;
                        std::string why;
                        auto at = ClickPoint(ctx.engine, *o, why);
                        if (!at) return ctx.Fail("click " + name + ": \"" + o->Path() + "\" " + why), StepResult::Fail;
                        screen = *at;
                        // Finger and point are kept for the release, so both events match even if
                        // the object moves or disappears in between.
                        finger = NextFinger();
                        input->Inject({InjectedEvent::Kind::FingerDown, finger, screen, engine::KeyCode::None, {}});
                        return StepResult::NextFrame;
                      }
                      case 1:
                        input->Inject({InjectedEvent::Kind::FingerUp, finger, screen, engine::KeyCode::None, {}});
                        return StepResult::NextFrame;
                      default: return StepResult::Done;
                    }
                  };
                }});
  commands.Add({"type", "type TEXT", 1, 1, [](const ScriptArgs& args, std::string&) -> ScriptStep {
                  const std::string text = args[0];
                  bool typed = false;
                  return [=](ScriptContext& ctx) mutable {
                    // The text is injected on the first call only; the call on the next frame ends
                    // the command.
                    if (typed) return StepResult::Done;
                    auto* input = engine::Input::Of(ctx.engine);
                    if (!input) return ctx.Fail("type: no input system"), StepResult::Fail;
                    input->Inject({InjectedEvent::Kind::Text, 0, {}, engine::KeyCode::None, text});
                    typed = true;
                    return StepResult::NextFrame;
                  };
                }});
}

}  // namespace app
