// The dump's device members:
//   "opened"  [the addresses and files the opener opened or recorded, in order]
//   "device"  {"targetFrameRate", "screenSaverDisabled", "fpsText" (the first live FpsManager's
//             label, null without one), "iphoneX", "clipboard" (a window's clipboard text, else null),
//             "desktopHelper" (a live MacHealerScript: the boot scene's, kept for the run)}
//   "share"   [each share handed to the share sheet: {"text", "path", "type", "chooser",
//             "subject", "address", "name" (the picture's file name), "file" ({"width", "height"}
//             from the PNG now at that path, null when there is none)}]
//   "logPanel" null without a built log panel, else {"SETLOG", "SETFIL" ({key: on}), "shown" [the
//             lines listed], "rows", "savedPath", "objects" {path below ConsoleLogQv: {"anchorMin",
//             "anchorMax", "pivot", "position", "size", "active"}} (the log rows left out)}
#pragma once

namespace app {

void RegisterDeviceDump();

}  // namespace app
