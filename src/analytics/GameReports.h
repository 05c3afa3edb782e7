// What the game itself tells the analytics module, on top of the manager's own scene, pause and
// resume reports. It watches each scene as it loads, so the puzzle and the shell know nothing of it:
//
//   StartLevel(number, mode)    a level scene starts ("level", or "free" for free painting)
//   LevelWin(number, "level")   its figure is painted
//   GameOver("complete")        the last level is won (after its LevelWin)
//   ButtonClick(name)           one of ReportedButtons() is clicked (the menu's and the panels';
//                               the level items, shades and undo are left out: StartLevel and the
//                               paint strokes say more than their clicks would)
//
//   AttachGameReports(engine)   once per engine, before its first scene
#pragma once

#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace analytics {

struct ReportedButton {
  std::string_view path;  // from the scene's root object, as Engine::FindPath reads it
  std::string_view name;  // the ButtonClick name
};

const std::vector<ReportedButton>& ReportedButtons();

void AttachGameReports(engine::Engine& engine);

}  // namespace analytics
