// Script commands for scripted plays of the scene flow: seeding the store and probing what is drawn.
//
//   pref KEY INT                 stores an int in the prefs, as an earlier session of the player would
//                                have (a play that starts past the tutorial seeds "tutorialComplete")
//   pixel X Y #RRGGBB [TOL]      a check: the pixel at screen (X, Y) of the last drawn frame is within
//                                TOL (default 8) of the colour on each channel; a miss fails the run
//                                like `expect` and names what was found
#pragma once

namespace app {

class ScriptCommands;

void RegisterFlowCommands(ScriptCommands& commands);

}  // namespace app
