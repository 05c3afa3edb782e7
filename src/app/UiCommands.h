// Script commands that act on UI controls by name.
//
//   click OBJECT   taps the centre of the object's control (an object path "Canvas/Panel/Ok", else
//                  the first active object of that name) through Input::Inject: down on one frame,
//                  up on the next. Fails, naming the object, when it is missing, inactive, hidden
//                  (a CanvasGroup alpha of 0 above it), not interactable, off the canvas, without a
//                  control, or covered by another control at that point.
//   type TEXT      types TEXT (UTF-8) as the platform's text input, for the focused input field
//
//   ClickPoint(engine, object, why)   where a click on the object's control lands (screen pixels),
//                  checked as `click` checks it; empty with `why` ("is inactive", ...) when it cannot
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class ScriptCommands;

void RegisterUiCommands(ScriptCommands& commands);
std::optional<engine::Vec2> ClickPoint(engine::Engine& engine, engine::GameObject& o, std::string& why);

}  // namespace app
