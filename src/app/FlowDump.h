// The start scene's and the interstitial window's members of the state dump:
//   "flow": {"startScene" (a start scene runs), "progress" (0..1), "remaining" (countdown steps),
//            "progressText", "countdownText" (as drawn), "isLoadNextScene",
//            "interstitialRequests" (interstitials the start scene asked for in this run),
//            "introFinished"}
// Outside the start scene startScene is false and the rest but interstitialRequests read empty.
//   "interstitial": {"scheduler" (a ShowInterstitialManager in the scene), "windowShown",
//                    "isInit" (the grace time is over), "graceLeft" (real seconds),
//                    "timerReady" (the readiness countdown has run out)}
// The script command `until PATH VALUE [SECONDS]` runs frames until the dump's PATH matches VALUE
// (as `expect` compares), a failed check after SECONDS of wall time (10 by default): for what a
// native library sends from its own threads.
#pragma once

namespace app {

void RegisterFlowDump();

}  // namespace app
