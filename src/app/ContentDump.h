// The content package in the dump (member "content") and the script command that waits for it:
//   content wait [downloading|done] [SECONDS]
//                            frames until the downloader has finished (state "cached" or "failed"),
//                            or with "downloading" until its transfer runs (or it finished); fails
//                            the run after SECONDS of wall time (default 30)
#pragma once

namespace app {

class ScriptCommands;

void RegisterContentDump();
void RegisterContentCommands(ScriptCommands& commands);

}  // namespace app
