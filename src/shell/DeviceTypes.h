// Registers the device utilities and screenshot sharing with the component registry:
// FpsManager, NeverSleep, PolicyButton, MacHealerScript, Share, ScreenshotRenderer.
#pragma once

namespace shell {

void RegisterDeviceTypes();

}  // namespace shell
