#include "shell/Exit.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace shell {

void Exit::ApplicationQuit() {
  engine::LogInfo("EXIT");
  engine().RequestQuit();
}

}  // namespace shell
