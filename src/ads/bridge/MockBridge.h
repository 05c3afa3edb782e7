// The bridge for running without any native library (the desktop's default): log-only, with a few
// plausible answers so that the game's layout and sharing menus have something to show.
//
//   GetBannerWidth       the screen width / 2
//   GetBannerHeight      the screen width * 50 / 320 (a 320 x 50 banner scaled to the width)
//   getCurrentInterstitialDelay   60
//   GetSocialNetworks    ["facebook","vk","twitter"], without a debug line
#pragma once

#include "ads/bridge/LogOnlyBridges.h"

namespace ads {

class MockBridge final : public LogOnlyBridge {
 public:
  MockBridge() : LogOnlyBridge("Call Mock. ") {}
  int GetBannerWidth() override;
  int GetBannerHeight() override;
  int getCurrentInterstitialDelay() override { return Result("getCurrentInterstitialDelay", 60); }
  std::string GetSocialNetworks() override { return R"(["facebook","vk","twitter"])"; }
};

}  // namespace ads
