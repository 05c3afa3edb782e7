#include "app/Registration.h"

#include "app/ShellDump.h"
#include "config/ConfigTypes.h"
#include "engine/Animator.h"
#include "engine/RenderTypes.h"
#include "engine/ui/RegisterUi.h"
#include "puzzle/PuzzleTypes.h"
#include "shell/ShellTypes.h"

namespace app {

// Each module's registration function is called from here, lowest layer first.
void RegisterAllTypes() {
  engine::RegisterRenderTypes();
  engine::ui::RegisterUiTypes();
  engine::RegisterAnimator();
  puzzle::RegisterPuzzleTypes();
  shell::RegisterShellTypes();
  config::RegisterConfigTypes();
  RegisterShellDump();
}

}  // namespace app
