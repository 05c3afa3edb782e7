// Share (on the share button's object, or one that stays active): a picture with a text handed
// to the platform's share sheet (engine/ShareSheet.h).
//
//   SetText(text)                    remembers the text of the argument-less share
//   ShareScreenshotWithText(text)    the whole screen, captured at the end of this frame
//   ShareScreenshotWithText()        `screenshotRenderer`'s camera picture (1280 x 720) with the
//                                    remembered text, or the word for `wordKey` in the player's
//                                    language when that is set
//
// The picture goes to the user's data folder as `screenshotName`, which must be one plain file
// name (no "/", no "..", no NUL). A picture left from an earlier share is deleted first; the new
// one is written under a temporary name and renamed, and the share sheet opens once it is complete.
// The wait runs in game time (a paused game does not share) and gives up with one error line
// after kWaitSeconds of real time or when the capture fails. While a share is pending, further
// presses are ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace shell {

class ScreenshotRenderer;

class Share : public engine::Component {
 public:
  static constexpr double kWaitSeconds = 5.0;
  static constexpr float kPollSeconds = 0.05f;

  std::string screenshotName = "screenshot.png";
  std::string text;
  std::string screenShotPath;
  ScreenshotRenderer* screenshotRenderer = nullptr;
  std::string wordKey;

  void SetText(const std::string& value) { text = value; }
  void ShareScreenshotWithText(const std::string& value);
  void ShareScreenshotWithText();

  bool pending() const { return pending_; }

  void Start() override;
  void OnDisable() override;

 private:
  struct Capture {
    bool done = false;
    bool ok = false;
    std::string error;
  };
  bool Begin();
  engine::Task DelayedShare(std::string path, std::string shareText, std::shared_ptr<Capture> capture,
                            std::function<void(Capture&)> refresh);

  bool pending_ = false;
  engine::TaskHandle task_;
};

// Why `name` cannot be the picture's file name; empty when it can.
std::string ScreenshotNameRefusal(const std::string& name);

}  // namespace shell
