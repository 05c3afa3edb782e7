#include "app/Registration.h"

namespace app {

// Each module's registration function is called from here, lowest layer first. The engine's
// registry (engine/Registry.h) is still being written; its types join this list when it lands.
void RegisterAllTypes() {}

}  // namespace app
