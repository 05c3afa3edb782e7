#include "shell/DontDestroyObject.h"

#include "engine/Engine.h"

namespace shell {

void DontDestroyObject::Awake() { engine().DontDestroyOnLoad(&gameObject()); }

}  // namespace shell
