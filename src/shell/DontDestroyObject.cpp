/*
 * Does its whole work in Awake, with one engine call.
 */
#include "shell/DontDestroyObject.h"

#include "engine/core/Engine.h"

namespace shell {

void DontDestroyObject::Awake() { engine().DontDestroyOnLoad(&gameObject()); }

}  // namespace shell
