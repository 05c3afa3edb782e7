/*
 * Brings up a level scene in one pass: sets off the canvas animation, takes over the picked
 * number, then hands the loaded figure to the preview builder. A missing animator or panel owner
 * costs a warning and the pass goes on; a missing loader ends it with an error.
 */
#include "puzzle/LevelRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "puzzle/GridPreviewGeneration.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LoadFigure.h"
#include "shell/CanvasAnimator.h"
#include "shell/PanelMain.h"

namespace puzzle {

void LevelRun::Run() {
  const LevelSelector* selector = LevelSelector::Instance();
  shell::CanvasAnimator* animator = shell::CanvasAnimator::Instance(engine());
  if (!animator) engine::LogWarning("LevelRun: no CanvasAnimator; the level-start animation does not play");
  if (selector && (selector->isAllComplete || selector->IsFreeMode())) {
    if (animator) animator->SetTrigger("levelRunEndGame");
  } else {
    if (animator) animator->SetTrigger("levelRun");
    if (shell::PanelMain* panels = shell::PanelMain::Instance(engine()))
      panels->Active("previewPanel");
    else
      engine::LogWarning("LevelRun: no PanelMain; the preview panel does not open");
  }
  // Copied before Load, which would otherwise read the scene's own default level.
  if (selector) numberLevel = selector->numberLevel;
  // Free painting has no figure: there is no level resource to miss.
  if (selector && selector->IsFreeMode()) return;
  if (!loadFifure) return engine::LogError("LevelRun on \"" + gameObject().Path() + "\": loadFifure is not set");
  // Null for an empty, missing or malformed level, and passed on as it is; otherwise it points
  // into the loader's own list, which the next successful Load replaces.
  const TriangleList* figure = loadFifure->Load(numberLevel);
  if (!gridPreviewGeneration) return;
  gridPreviewGeneration->GetSize(figure);
  gridPreviewGeneration->Generation(figure);
}

}  // namespace puzzle
