// The dump's device members:
//   "opened"  [the addresses and files the opener opened or recorded, in order]
#pragma once

namespace app {

void RegisterDeviceDump();

}  // namespace app
