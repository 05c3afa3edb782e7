/*
 * Gives the engine its desktop services: a frame limiter, screen saver control, the clipboard, the
 * data folder and share requests. The state lives in one DeviceSystem attached to the engine, and
 * the free functions look it up on each call. AttachDevice therefore has to run first; without it
 * they return a neutral value or do nothing. Clipboard and screen saver calls reach SDL only when
 * the options name a window and SDL video is running.
 */
#include "engine/Device.h"
#include "engine/ShareSheet.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/AddressOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

class DeviceSystem final : public EngineSystem {
 public:
  explicit DeviceSystem(DeviceOptions options) : options_(std::move(options)) {
    // The desktop's own sleep rule holds until a scene asks to stay awake (a window otherwise
    // keeps the screen saver off for its whole life).
    if (options_.window && SDL_WasInit(SDL_INIT_VIDEO)) SDL_EnableScreenSaver();
  }
  // Gives the screen saver back if holders remain, unless SDL video has already shut down.
  ~DeviceSystem() override {
    if (options_.window && awakeHolders_ > 0 && SDL_WasInit(SDL_INIT_VIDEO)) SDL_EnableScreenSaver();
  }

  // The limiter: each frame ends no earlier than one period after the one before. A frame that
  // ran late starts a new schedule instead of rushing the next ones to catch up.
  void EndFrame(Engine&) override {
    using Clock = std::chrono::steady_clock;
    if (!options_.limitFrames || targetFrameRate_ <= 0) {
      // Forgets the schedule, so the first frame after the limiter comes back does not wait on an
      // old deadline.
      next_ = {};
      return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
    const auto now = Clock::now();
    if (next_ != Clock::time_point{} && now < next_) {
      std::this_thread::sleep_until(next_);
      // Steps from the deadline, not from the wake-up time, so small oversleeps do not add up.
      // With a 10 ms period and a deadline of 100, a frame done at 96 sleeps to 100 and the next
      // deadline is 110; one done at 113 does not sleep and sets 123.
      next_ += period;
    } else {
      next_ = now + period;
    }
  }

  void SetTargetFrameRate(int fps) {
    if (fps != targetFrameRate_)
      LogInfo("device: target frame rate " + std::to_string(fps) +
              (options_.limitFrames ? "" : " (recorded; this run keeps its fixed step)"));
    targetFrameRate_ = fps;
  }
  int targetFrameRate() const { return targetFrameRate_; }

  // Counts holders, so the screen saver returns only when the last one lets go: two holds and one
  // release leave it off. A release with no holder leaves the count at zero.
  void HoldAwake(bool on) {
    const bool before = awakeHolders_ > 0;
    awakeHolders_ += on ? 1 : (awakeHolders_ > 0 ? -1 : 0);
    const bool after = awakeHolders_ > 0;
    if (before == after) return;
    LogInfo(std::string("device: screen saver ") + (after ? "off" : "on"));
    // The count has already changed, so screenSaverDisabled() reports what was asked for even in a
    // run without a window.
    if (!options_.window || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (after)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  bool screenSaverDisabled() const { return awakeHolders_ > 0; }

  const DeviceOptions& options() const { return options_; }
  std::vector<ShareRequest>& shares() { return shares_; }

 private:
  DeviceOptions options_;
  // Zero or less means no limit; -1 is also what TargetFrameRate returns without a device.
  int targetFrameRate_ = -1;
  int awakeHolders_ = 0;
  // The zero time point stands for no schedule yet.
  std::chrono::steady_clock::time_point next_{};
  std::vector<ShareRequest> shares_;
};

DeviceSystem* Find(Engine& engine) { return engine.GetSystem<DeviceSystem>(); }

bool HasClipboard(Engine& engine) {
  auto* device = Find(engine);
  return device && device->options().window && SDL_WasInit(SDL_INIT_VIDEO);
}

}  // namespace

void AttachDevice(Engine& engine, DeviceOptions options) {
  // A second attach is ignored and the first options stay in force.
  if (Find(engine)) return;
  engine.AddSystem(std::make_unique<DeviceSystem>(std::move(options)));
}

void SetTargetFrameRate(Engine& engine, int fps) {
  if (auto* device = Find(engine)) device->SetTargetFrameRate(fps);
}

int TargetFrameRate(Engine& engine) {
  auto* device = Find(engine);
  return device ? device->targetFrameRate() : -1;
}

void HoldScreenAwake(Engine& engine, bool on) {
  if (auto* device = Find(engine)) device->HoldAwake(on);
}

bool ScreenSaverDisabled(Engine& engine) {
  auto* device = Find(engine);
  return device && device->screenSaverDisabled();
}

std::filesystem::path DataFolder(Engine& engine) {
  auto* device = Find(engine);
  return device ? device->options().dataFolder : std::filesystem::path{};
}

bool SetClipboardText(Engine& engine, const std::string& text) {
  if (!HasClipboard(engine)) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    LogWarning(std::string("device: the clipboard refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::optional<std::string> ClipboardText(Engine& engine) {
  if (!HasClipboard(engine)) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  // Copied before SDL_free releases SDL's buffer.
  std::string out = text;
  SDL_free(text);
  return out;
}

bool OpenShareSheet(Engine& engine, const ShareRequest& request) {
  auto* device = Find(engine);
  if (!device) {
    LogWarning("share sheet: no device layer in this run; nothing shared");
    return false;
  }
  // Recorded before anything is opened, so ShareRecords lists the request even if opening the file
  // fails.
  device->shares().push_back(request);
  LogInfo("share sheet: \"" + Printable(request.text) + "\" with " + request.path + " (" + request.type + ")");
  // A clipboard failure does not change the result, which depends on the file alone; a request
  // without a path counts as shared.
  if (!request.text.empty()) SetClipboardText(engine, request.text);
  return request.path.empty() || OpenLocalFile(engine, request.path);
}

std::vector<ShareRequest> ShareRecords(Engine& engine) {
  auto* device = Find(engine);
  // Returns a copy, so later requests do not alter a list the caller already holds.
  return device ? device->shares() : std::vector<ShareRequest>{};
}

}  // namespace engine
