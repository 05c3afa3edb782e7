// Script commands that act on UI controls by name.
//
//   click OBJECT   taps the centre of the object's control (an object path "Canvas/Panel/Ok", else
//                  the first active object of that name) through Input::Inject: down on one frame,
//                  up on the next. Fails, naming the object, when it is missing, inactive, hidden
//                  (a CanvasGroup alpha of 0 above it), not interactable, off the canvas, without a
//                  control, or covered by another control at that point.
//   type TEXT      types TEXT (UTF-8) as the platform's text input, for the focused input field
#pragma once

namespace app {

class ScriptCommands;

void RegisterUiCommands(ScriptCommands& commands);

}  // namespace app
