// Device settings a scene may change, and what the desktop offers for sharing.
//
//   AttachDevice(engine, {window, limitFrames, dataFolder})   once per run
//   SetTargetFrameRate(engine, fps) / TargetFrameRate(engine)
//       A window on the real clock keeps each frame at least 1 / fps long (a frame limiter that
//       sleeps at the end of the frame); fps <= 0 means no limit of our own (vsync may still pace
//       the frames). Headless and fixed-step runs keep their fixed step and only record the value.
//   HoldScreenAwake(engine, on)       counted: the screen saver stays off while any holder is on
//   ScreenSaverDisabled(engine)
//   DataFolder(engine)                the run's user data folder (empty when none was given)
//   SetClipboardText / ClipboardText  the desktop clipboard (a window only; nullopt otherwise)
//
// Without AttachDevice nothing is kept: the setters do nothing and the getters give -1, false, an
// empty folder and nullopt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Engine;

struct DeviceOptions {
  bool window = false;       // a real display: screen saver and clipboard reach the desktop
  bool limitFrames = false;  // the real clock: the target frame rate is enforced by sleeping
  std::filesystem::path dataFolder;
};

void AttachDevice(Engine& engine, DeviceOptions options);

void SetTargetFrameRate(Engine& engine, int fps);
int TargetFrameRate(Engine& engine);

void HoldScreenAwake(Engine& engine, bool on);
bool ScreenSaverDisabled(Engine& engine);

std::filesystem::path DataFolder(Engine& engine);

bool SetClipboardText(Engine& engine, const std::string& text);
std::optional<std::string> ClipboardText(Engine& engine);

}  // namespace engine
