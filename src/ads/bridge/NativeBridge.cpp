#include "ads/bridge/NativeBridge.h"

#include <rapidjson/document.h>

#include "ads/bridge/AndroidBridge.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/LogOnlyBridges.h"
#include "ads/bridge/MockBridge.h"

namespace ads {

namespace {

constexpr std::size_t kMaxNetworksText = 64 * 1024;

struct Facade {
  NativeKind kind = NativeKind::Mock;
  // Kept to the end of the process (never destroyed at exit, when the VM's threads may still run).
  INativeBridge* bridge = nullptr;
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

std::vector<std::string> ParseSocialNetworks(std::string_view json) {
  std::vector<std::string> names;
  if (json.empty()) return names;
  if (json.size() > kMaxNetworksText) {
    EventsLog().LogWarning("GetSocialNetworks: the answer is longer than 64 KiB; no networks");
    return names;
  }
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
  if (doc.HasParseError() || !doc.IsArray()) {
    EventsLog().LogWarning("GetSocialNetworks: not a JSON array; no networks");
    return names;
  }
  for (const auto& v : doc.GetArray())
    if (v.IsString()) names.emplace_back(v.GetString(), v.GetStringLength());
  return names;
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

}  // namespace ads
