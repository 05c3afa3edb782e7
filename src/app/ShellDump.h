// The shell's member of the state dump:
//   "panels": {KEY: open, …}   every panel of the live panel manager's list by key, in list order
//                              (the first item of a key, as the manager finds it); {} without one
#pragma once

namespace app {

void RegisterShellDump();

}  // namespace app
