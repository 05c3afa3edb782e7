/*
 * Turns the downloader's events into widget updates. OnEnable and OnDisable work as a pair through
 * connected_, so a repeated call of either changes nothing, and each widget pointer may be null.
 */
#include "content/AssetBundlesLoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

using Downloader = CustomResourcesManagerAssetBundles;

void AssetBundlesLoadingScreen::OnEnable() {
  if (connected_) return;
  connected_ = true;
  progress_ = Downloader::loadingProgress.Connect([this](float p) { SetProgress(p); });
  speed_ = Downloader::loadingSpeed.Connect([this](const std::string& s) {
    if (speedText) speedText->text = s;
  });
  time_ = Downloader::loadingTime.Connect([this](const std::string& t) {
    if (timeText) timeText->text = t;
  });
}

void AssetBundlesLoadingScreen::OnDisable() {
  if (!connected_) return;
  connected_ = false;
  // The events are static and their handlers capture this, so they must be removed before the
  // component goes.
  Downloader::loadingProgress.Disconnect(progress_);
  Downloader::loadingSpeed.Disconnect(speed_);
  Downloader::loadingTime.Disconnect(time_);
}

void AssetBundlesLoadingScreen::SetProgress(float progress) {
  // NaN and infinity count as 0; clamp alone would let NaN through.
  const float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
  if (progressBar) progressBar->SetFillAmount(p);
  // Rounding down keeps 100% for a full 1: 0.999 shows 99%.
  if (percentText) percentText->text = std::to_string(static_cast<int>(std::floor(p * 100))) + "%";
}

}  // namespace content
