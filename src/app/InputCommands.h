// Script commands that act as the player's hands and eyes. Coordinates are canvas pixels of the
// canvas in force (1080 x 1920 portrait, 1920 x 1080 landscape; x right, y down from the top-left
// corner), whatever the window size.
//
//   tap X Y                       one finger down, then up on the next frame
//   drag X0 Y0 X1 Y1 [STEPS]      one finger: down, STEPS moves (default 10), up; one step a frame
//   pinch CX CY D0 D1 [STEPS]     two fingers on a horizontal line about (CX, CY), D0 apart to D1 apart
//   pan X0 Y0 X1 Y1 [STEPS]       two fingers 200 pixels apart moving together from (X0, Y0) to (X1, Y1)
//   key NAME                      press on one frame, release on the next: escape, backquote, a..z,
//                                 0..9, up/down/left/right, return, space, ...; combos as ctrl+z
//   focus lost|gained             the application's focus notification, told at the next frame's start
//   pause on|off                  the application's pause notification, likewise (one frame each)
//   screenshot FILE               the last frame as PNG
//   resize W H                    the window (points) or headless target (pixels) takes a new size,
//                                 and with it the canvas its shape calls for; fails while fullscreen
//
// Every gesture enters through Input::Inject (the platform event queue), as a person's would.
#pragma once

namespace app {

class ScriptCommands;

void RegisterInputCommands(ScriptCommands& commands);

}  // namespace app
