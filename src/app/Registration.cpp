#include "app/Registration.h"

#include "puzzle/PuzzleTypes.h"

namespace app {

// Each module's registration function is called from here, lowest layer first.
void RegisterAllTypes() {
  puzzle::RegisterPuzzleTypes();
}

}  // namespace app
