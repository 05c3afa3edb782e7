// The advertising units: the game's interface to the banner, the interstitial and the rewarded
// video. Operations forward to the native bridge; events are raised by `continueOnAdEvents` from
// the library's "onAdEvent" messages.
//
//   Ad::Banner         GetBannerWidth/Height (a 0 from the library falls back to a fixed size
//                      from the screen width: width/2 by width*50/320), SetBannerVisible
//   Ad::Interstitial   IsReady, IsCommercialReady, setInterstitialDelay, getCurrentInterstitialDelay,
//                      Show, TimeAfterInterstitial; events Ready, CommercialReady, Impression,
//                      Closed, Unknown
//   Ad::RewardedVideo  IsReady, Show; events Ready, Impression, Success(reward), Closed, Unknown
//   Ad::Unknown        any other kind, a missing kind, or a message that cannot be decoded
//
//   continueOnAdEvents(text, debugMode)
//                      decodes one {"bannerType", "event", "data": {"reward"}} message and raises
//                      exactly one event; never throws, whatever the text
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace ads {

struct Ad {
  static inline engine::Event<> Unknown;

  struct Banner {
    static int defaultBannerWidth();
    static int defaultBannerHeight();
    static int GetBannerWidth();
    static int GetBannerHeight();
    static void SetBannerVisible(bool value);
  };

  struct Interstitial {
    static inline engine::Event<> Ready;
    static inline engine::Event<> CommercialReady;
    static inline engine::Event<> Impression;
    static inline engine::Event<> Closed;
    static inline engine::Event<> Unknown;

    static bool IsReady();
    static bool IsCommercialReady();
    static bool setInterstitialDelay(int seconds);
    static int getCurrentInterstitialDelay();
    static void Show();
    static int TimeAfterInterstitial();
  };

  struct RewardedVideo {
    static inline engine::Event<> Ready;
    static inline engine::Event<> Impression;
    static inline engine::Event<std::int32_t> Success;
    static inline engine::Event<> Closed;
    static inline engine::Event<> Unknown;

    static bool IsReady();
    static void Show();
  };
};

void continueOnAdEvents(std::string_view text, bool debugMode);

// The reward of a rewarded-video "success" message: a number rounded half to even, or a numeric
// text; false with `error` set when "data" or "reward" cannot be read as a 32-bit integer
// (a missing "reward" inside "data" is 0).
bool ReadReward(const std::string& text, std::int32_t& reward, std::string& error);

}  // namespace ads
