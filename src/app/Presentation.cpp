#include "app/Presentation.h"

namespace app {

// Placeholder until the presentation layer lands (it replaces this file): with no systems attached
// the engine runs frames without output, which is all a headless run needs today.
void AttachPresentation(engine::Engine&, const Options&) {}

}  // namespace app
