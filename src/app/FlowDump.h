// The start scene's member of the state dump:
//   "flow": {"startScene" (a start scene runs), "progress" (0..1), "remaining" (countdown steps),
//            "progressText", "countdownText" (as drawn), "isLoadNextScene",
//            "interstitialRequests" (interstitials the start scene asked for in this run),
//            "introFinished"}
// Outside the start scene startScene is false and the rest but interstitialRequests read empty.
#pragma once

namespace app {

void RegisterFlowDump();

}  // namespace app
