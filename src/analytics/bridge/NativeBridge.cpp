#include "analytics/bridge/NativeBridge.h"

#include "analytics/bridge/AnalyticsBridges.h"

namespace analytics {

namespace {

struct Facade {
  NativeKind kind = NativeKind::Mock;
  INativeBridge* bridge = nullptr;  // kept to the end of the process
};

Facade& TheFacade() {
  static Facade* facade = new Facade;
  return *facade;
}

}  // namespace

std::unique_ptr<INativeBridge> MakeBridge(NativeKind kind) {
  switch (kind) {
    case NativeKind::Android: return std::make_unique<AndroidBridge>();
    case NativeKind::iOS: return std::make_unique<iOSBridge>();
    case NativeKind::tvOS: return std::make_unique<tvOSBridge>();
    case NativeKind::Mac: return std::make_unique<MacBridge>();
    case NativeKind::UWP: return std::make_unique<UWPBridge>();
    case NativeKind::Mock: break;
  }
  return std::make_unique<MockBridge>();
}

void NativeBridge::Select(NativeKind kind) {
  Facade& f = TheFacade();
  if (f.bridge && f.kind != kind) {
    delete f.bridge;
    f.bridge = nullptr;
  }
  f.kind = kind;
}

void NativeBridge::Install(NativeKind kind, std::unique_ptr<INativeBridge> bridge) {
  Facade& f = TheFacade();
  delete f.bridge;
  f.bridge = bridge.release();
  f.kind = kind;
}

NativeKind NativeBridge::Selected() { return TheFacade().kind; }

INativeBridge& NativeBridge::nativeBridge() {
  Facade& f = TheFacade();
  if (!f.bridge) f.bridge = MakeBridge(f.kind).release();
  return *f.bridge;
}

}  // namespace analytics
