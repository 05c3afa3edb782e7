/*
 * Logs the request first, then asks the engine to quit.
 */
#include "shell/Exit.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace shell {

void Exit::ApplicationQuit() {
  engine::LogInfo("EXIT");
  engine().RequestQuit();
}

}  // namespace shell
