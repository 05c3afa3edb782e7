/*
 * Reports the game's progress by listening to scene loads instead of being called from the puzzle
 * code. Each loaded scene goes through ReportLevel, which sends the level's start and connects the
 * win events, and then ReportButtons, which connects the listed buttons. Both look up the scene's
 * objects afresh, and the connected lambdas hold copies of their text and call EventManager's
 * static operations.
 */
#include "analytics/GameReports.h"

#include <string>

#include "analytics/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/WinState.h"

namespace analytics {

namespace {

using Tallimo::EventManager;

constexpr const char* kLevelMode = "level";
constexpr const char* kFreeMode = "free";

// A scene without a LevelRun, such as a menu, reports nothing here.
void ReportLevel(engine::Engine& engine) {
  const auto runs = engine.FindObjectsOfType<puzzle::LevelRun>();
  if (runs.empty()) return;
  const puzzle::LevelSelector* selector = puzzle::LevelSelector::Instance();
  // Past the last level the scene shows the end of the game; there is no level to start.
  if (selector && selector->isAllComplete && !selector->IsFreeMode()) return;
  // The selector's number wins over the run's own; the first run found supplies it only when no
  // selector exists. Level 7 is sent as the text "7".
  const std::string number = std::to_string(selector ? selector->numberLevel : runs.front()->numberLevel);
  const bool free = selector && selector->IsFreeMode();
  if (EventManager* m = EventManager::Instance()) m->SetNewLevel();  // the scene's report first
  EventManager::StartLevel(number, free ? kFreeMode : kLevelMode);
  // Free painting reports its start only, so no win handler is connected.
  if (free) return;
  // The handlers run long after this function returns, so they capture the number by value.
  for (puzzle::WinState* win : engine.FindObjectsOfType<puzzle::WinState>()) {
    win->winEvent.Connect([number] { EventManager::LevelWin(number, kLevelMode); });
    win->completeGameEvent.Connect([number] {
      EventManager::LevelWin(number, kLevelMode);
      EventManager::GameOver("complete");
    });
  }
}

void ReportButtons(engine::Engine& engine) {
  for (const ReportedButton& b : ReportedButtons()) {
    // The table mixes paths of several scenes, so a path not found in this one is normal and
    // skipped.
    engine::GameObject* object = engine.FindPath(b.path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) continue;
    // The connection lives on the button and goes with its scene.
    button->onClick.Connect([name = std::string(b.name)] { EventManager::ButtonClick(name); });
  }
}

}  // namespace

const std::vector<ReportedButton>& ReportedButtons() {
  static const std::vector<ReportedButton> buttons = {
      {"Canvas/Train/Item0", "menu_train"},
      {"Canvas/SettingsButton", "menu_settings"},
      {"Canvas/BonusButton", "menu_bonus"},
      {"Canvas/ExitButton", "menu_exit"},
      {"Canvas/Settings/Box/Music/Mute", "settings_music_mute"},
      {"Canvas/Settings/Box/Effects/Mute", "settings_effects_mute"},
      {"Canvas/Settings/Box/Buttons/Close", "settings_close"},
      {"Canvas/Quit/Box/Stay", "quit_stay"},
      {"Canvas/Quit/Box/Leave", "quit_leave"},
      {"Canvas/TopBar/MenuButton", "level_menu"},
      {"Canvas/Tools/GridClearButton", "level_clear"},
      {"Canvas/TutorialLayer/SkipButton", "tutorial_skip"},
      {"Canvas/WinPanel/Box/NextButton", "win_next"},
      {"Canvas/WinPanel/Box/MenuButton", "win_menu"},
      {"Canvas/CompletePanel/Box/MenuButton", "complete_menu"},
  };
  return buttons;
}

void AttachGameReports(engine::Engine& engine) {
  // The engine is captured by reference and must outlive this connection. A second attachment
  // would send each report twice.
  engine.sceneLoaded.Connect([&engine](const engine::ActiveScene&) {
    ReportLevel(engine);
    ReportButtons(engine);
  });
}

}  // namespace analytics
