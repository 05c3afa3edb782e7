// The native services of a run.
//
//   AttachNative(engine, options)  selects both bridges (--native mock|jvm); with jvm starts the Java
//                                  VM and finds both stand-in classes (one info line; one error line
//                                  when that fails, and the bridges then answer their defaults), and
//                                  hands every message the libraries send to engine.SendMessage;
//                                  the bridges read the screen from the engine
//   DetachNative()                 before the engine goes: messages are dropped from then on
//   RegisterNativeCommands()       the script command and the dump member below
//
//   message OBJECT HANDLER TEXT    queues a message exactly as a library's answer arrives: delivered
//                                  at the start of the next frame (a missing TEXT is the empty text)
//   "native": {"bridge": "mock"|"jvm", "calls": [{"method", "args"}…], "analyticsCalls": […],
//              "droppedMessages": N}
//                                  the stand-ins' records of the calls they received, oldest first
//                                  (the last 1000 each; empty with mock), and an "error" member when
//                                  the records cannot be read
#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

void AttachNative(engine::Engine& engine, const Options& options);
void DetachNative();
void RegisterNativeCommands();

}  // namespace app
