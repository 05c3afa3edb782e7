// ScreenshotRenderer (on a camera's object): a picture of what the camera sees, drawn into its
// own 1280 x 720 target whatever the screen's size, written as PNG.
//
//   SaveScreenshot(path)   asks for a picture at `path` (isRenderer turns true); the next
//                          LateUpdate draws it, writes it under a temporary name beside `path`
//                          and renames it into place, so a reader never sees half a file
//   state()                Idle, Pending, Written or Failed (with lastError()) for the last request
//   drawsOnScreen          false: the camera is switched off on the screen when this starts, so it
//                          draws only into pictures
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace shell {

class ScreenshotRenderer : public engine::Component {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  bool isRenderer = false;
  std::string screenShotPath;
  bool drawsOnScreen = true;

  enum class State { Idle, Pending, Written, Failed };

  void SaveScreenshot(const std::string& path);
  State state() const { return state_; }
  const std::string& lastError() const { return lastError_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Fail(std::string error);
  State state_ = State::Idle;
  std::string lastError_;
};

// The temporary name a picture is written under before it is renamed to `path`.
std::string PartialPath(const std::string& path);
// Renames the finished temporary file onto `path`; false with `error` (the temporary file removed).
bool MoveIntoPlace(const std::string& partial, const std::string& path, std::string* error);

}  // namespace shell
