#include "app/Registration.h"

#include "app/ProgressDump.h"
#include "app/Script.h"
#include "app/ShellDump.h"
#include "app/SolveCommand.h"
#include "config/ConfigTypes.h"
#include "engine/Animator.h"
#include "engine/RenderTypes.h"
#include "engine/ui/RegisterUi.h"
#include "localization/LocalizationTypes.h"
#include "puzzle/ProgressTypes.h"
#include "puzzle/PuzzleTypes.h"
#include "shell/ShellTypes.h"

namespace app {

// Each module's registration function is called from here, lowest layer first.
void RegisterAllTypes() {
  engine::RegisterRenderTypes();
  engine::ui::RegisterUiTypes();
  engine::RegisterAnimator();
  puzzle::RegisterPuzzleTypes();
  puzzle::RegisterProgressTypes();
  localization::RegisterLocalizationTypes();
  shell::RegisterShellTypes();
  config::RegisterConfigTypes();
  RegisterShellDump();
  RegisterProgressDump();
  RegisterSolveCommand(ScriptCommands::Global());
}

}  // namespace app
