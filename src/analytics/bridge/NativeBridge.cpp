/*
 * Gives the engine's factory template the interface and its candidate implementations, with the
 * kind chosen at run time.
 */
#include "analytics/bridge/NativeBridge.h"

#include "analytics/bridge/AnalyticsBridges.h"

namespace analytics {

std::unique_ptr<INativeBridge> MakeBridge(NativeKind kind) {
  return engine::MakeNative<INativeBridge, MockBridge, AndroidBridge, iOSBridge, tvOSBridge, MacBridge, UWPBridge>(kind);
}

}  // namespace analytics
