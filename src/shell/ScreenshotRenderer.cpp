/*
 * A request only records a path and raises a flag; the next LateUpdate draws the camera, saves the
 * PNG under the partial name and renames it. The outcome stays in state_ and lastError_, which the
 * requester polls, since nothing calls it back. The two path helpers are free functions because
 * the whole-screen share uses the same partial-then-rename steps.
 */
#include "shell/ScreenshotRenderer.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace shell {

std::string PartialPath(const std::string& path) { return path + ".part"; }

bool MoveIntoPlace(const std::string& partial, const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (!ec) return true;
  // Built before the remove below, which reuses ec and would overwrite the reason for the failed
  // rename.
  if (error) *error = "cannot rename " + partial + " to " + path + ": " + ec.message();
  std::filesystem::remove(partial, ec);
  return false;
}

void ScreenshotRenderer::SaveScreenshot(const std::string& path) {
  // A second request before the next LateUpdate replaces this path, so one picture is drawn, at
  // the later path.
  screenShotPath = path;
  isRenderer = true;
  state_ = State::Pending;
  lastError_.clear();
}

void ScreenshotRenderer::Start() {
  if (drawsOnScreen) return;
  if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->SetEnabled(false);
}

void ScreenshotRenderer::Fail(std::string error) {
  lastError_ = std::move(error);
  state_ = State::Failed;
  engine::LogWarning("ScreenshotRenderer: " + lastError_);  // the waiting share reports the error
}

void ScreenshotRenderer::LateUpdate() {
  if (!isRenderer) return;
  // Cleared before the early returns, so a failed request is not tried again every frame.
  isRenderer = false;
  const auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return Fail("no camera on \"" + gameObject().name() + "\"");
  std::string error;
  const auto image = engine::Renderer::RenderCamera(*camera, kWidth, kHeight, &error);
  if (!image) return Fail("cannot draw the camera: " + error);
  const std::string partial = PartialPath(screenShotPath);
  if (!engine::SavePng(*image, partial, &error)) {
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    return Fail("cannot write " + screenShotPath + ": " + error);
  }
  if (!MoveIntoPlace(partial, screenShotPath, &error)) return Fail(error);
  engine::LogInfo(screenShotPath);
  // Set last, after the rename: Share takes Written to mean that the file at the final path is
  // complete.
  state_ = State::Written;
}

}  // namespace shell
