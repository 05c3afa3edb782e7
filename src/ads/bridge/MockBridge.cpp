/*
 * Derives both banner sizes from the screen width: 640 gives 640 / 2 = 320 wide and 640 * 50 / 320
 * = 100 high.
 */
#include "ads/bridge/MockBridge.h"

#include "ads/bridge/BridgeSupport.h"

namespace ads {

int MockBridge::GetBannerWidth() { return Plain("GetBannerWidth", CurrentScreen().width / 2); }

int MockBridge::GetBannerHeight() { return Plain("GetBannerHeight", CurrentScreen().width * 50 / 320); }

}  // namespace ads
