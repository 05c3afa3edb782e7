/*
 * Two ways of taking a picture feed one waiting task. Each goes through Begin, starts its capture,
 * sets pending_ and starts DelayedShare, which polls a Capture record until it is done and then
 * opens the share sheet or logs the error. The whole-screen way fills the record from the
 * renderer's callback; the camera way fills it from a refresh function that reads the
 * ScreenshotRenderer's state. Start has to run first, because an empty screenShotPath means
 * sharing is off.
 */
#include "shell/Share.h"

#include <filesystem>
#include <system_error>

#include "engine/Device.h"
#include "engine/ShareSheet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "localization/Words.h"
#include "shell/ScreenshotRenderer.h"

namespace shell {

namespace fs = std::filesystem;

std::string ScreenshotNameRefusal(const std::string& name) {
  if (name.empty()) return "an empty name";
  if (name.find('\0') != std::string::npos) return "a NUL in the name";
  if (name.find('/') != std::string::npos) return "a \"/\" in the name";
  // With slashes already refused, just these two exact names still mean a folder; a name such as
  // "a..png" passes.
  if (name == "." || name == "..") return "not a file name";
  return {};
}

void Share::Start() {
  if (const std::string why = ScreenshotNameRefusal(screenshotName); !why.empty()) {
    engine::LogError("Share: screenshotName \"" + engine::Printable(screenshotName) + "\" refused (" + why +
                     "): sharing is off");
    screenShotPath.clear();
    return;
  }
  const fs::path folder = engine::DataFolder(engine());
  if (folder.empty()) {
    engine::LogError("Share: no user data folder in this run: sharing is off");
    screenShotPath.clear();
    return;
  }
  screenShotPath = (folder / screenshotName).string();
}

// Without this reset an object switched off in mid-wait would keep pending_ true, and Begin would
// refuse every press after it is switched on again.
void Share::OnDisable() { pending_ = false; }  // its task ends with the object

bool Share::Begin() {
  if (pending_) {
    engine::LogInfo("Share: a share is still pending; this press is ignored");
    return false;
  }
  if (screenShotPath.empty()) {
    engine::LogError("Share: no picture path (see the line from its start); nothing shared");
    return false;
  }
  // A picture left from an earlier share must never reach the share sheet.
  std::error_code ec;
  // Removing a missing file is no error, and the error_code form keeps other failures from
  // throwing; the result is not read.
  fs::remove(screenShotPath, ec);
  fs::remove(PartialPath(screenShotPath), ec);
  return true;
}

void Share::ShareScreenshotWithText(const std::string& value) {
  if (!Begin()) return;
  auto* renderer = engine().GetSystem<engine::Renderer>();
  if (!renderer) {
    engine::LogError("Share: no renderer to capture the screen; nothing shared");
    return;
  }
  // Shared by the callback and the task, so a capture that finishes after the task has timed out
  // still writes to live memory.
  auto capture = std::make_shared<Capture>();
  const std::string path = screenShotPath;
  const std::string partial = PartialPath(path);
  pending_ = true;
  renderer->Screenshot(partial, [capture, partial, path](bool ok, const std::string& error) {
    capture->done = true;
    if (!ok) {
      capture->error = error;
      std::error_code ec;
      fs::remove(partial, ec);
      return;
    }
    capture->ok = MoveIntoPlace(partial, path, &capture->error);
  });
  task_ = StartTask(DelayedShare(path, value, capture, nullptr));
}

void Share::ShareScreenshotWithText() {
  if (!screenshotRenderer) {
    engine::LogError("Share: no screenshotRenderer; nothing shared");
    return;
  }
  if (!Begin()) return;
  std::string shareText = text;
  if (!wordKey.empty()) {
    const std::string word = localization::Words::GetWords(wordKey);
    // GetWords answering "ERROR!" leaves the remembered text in place, so that marker is not
    // shared.
    if (word != "ERROR!") shareText = word;
  }
  // This sets the renderer's state to Pending at once, so a Written left from an earlier picture
  // cannot be taken for this one.
  screenshotRenderer->SaveScreenshot(screenShotPath);
  // Held weakly because the renderer may be destroyed during the wait; the share then ends with an
  // error instead of reading a dead object.
  engine::Weak<ScreenshotRenderer> renderer = screenshotRenderer;
  pending_ = true;
  task_ = StartTask(DelayedShare(screenShotPath, shareText, std::make_shared<Capture>(), [renderer](Capture& c) {
    const ScreenshotRenderer* r = renderer.get();
    if (!r) {
      c.done = true;
      c.error = "the screenshot renderer is gone";
    } else if (r->state() == ScreenshotRenderer::State::Written) {
      c.done = c.ok = true;
    } else if (r->state() == ScreenshotRenderer::State::Failed) {
      c.done = true;
      c.error = r->lastError();
    }
  }));
}

// The strings are taken by value because the coroutine outlives its caller's locals, such as
// shareText.
engine::Task Share::DelayedShare(std::string path, std::string shareText, std::shared_ptr<Capture> capture,
                                 std::function<void(Capture&)> refresh) {
  const double start = engine().time().realtimeSinceStartup;
  for (;;) {
    if (refresh) refresh(*capture);
    // Checked before the time limit, so a picture that became ready during a long pause is still
    // shared although more than kWaitSeconds of real time have gone by.
    if (capture->done) break;
    if (engine().time().realtimeSinceStartup - start >= kWaitSeconds) {
      pending_ = false;
      engine::LogError("Share: no picture at " + path + " after " + std::to_string(int(kWaitSeconds)) +
                       " s; nothing shared");
      co_return;
    }
    co_await engine::WaitForSeconds(kPollSeconds);
  }
  pending_ = false;
  if (!capture->ok) {
    engine::LogError("Share: the picture could not be written (" + capture->error + "); nothing shared");
    co_return;
  }
  engine::OpenShareSheet(engine(), {.text = shareText, .path = path});
}

}  // namespace shell
