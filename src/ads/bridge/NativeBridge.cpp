/*
 * Builds the bridge for a chosen kind and turns the library's social network text into a list of
 * names. The NativeBridge facade takes MakeBridge as a template argument and calls
 * ParseSocialNetworks on each GetSocialNetworks answer.
 */
#include "ads/bridge/NativeBridge.h"

#include <rapidjson/document.h>

#include "ads/bridge/AndroidBridge.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/LogOnlyBridges.h"
#include "ads/bridge/MockBridge.h"

namespace ads {

namespace {

constexpr std::size_t kMaxNetworksText = 64 * 1024;

}  // namespace

std::unique_ptr<INativeBridge> MakeBridge(NativeKind kind) {
  return engine::MakeNative<INativeBridge, MockBridge, AndroidBridge, iOSBridge, tvOSBridge, MacBridge, UWPBridge>(kind);
}

std::vector<std::string> ParseSocialNetworks(std::string_view json) {
  std::vector<std::string> names;
  if (json.empty()) return names;
  if (json.size() > kMaxNetworksText) {
    EventsLog().LogWarning("GetSocialNetworks: the answer is longer than 64 KiB; no networks");
    return names;
  }
  rapidjson::Document doc;
  // Iterative parsing keeps deeply nested input off the call stack. The length is passed because a
  // string_view need not end in a zero.
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
  if (doc.HasParseError() || !doc.IsArray()) {
    EventsLog().LogWarning("GetSocialNetworks: not a JSON array; no networks");
    return names;
  }
  // The text ["vk", 5, "ok"] gives vk and ok.
  for (const auto& v : doc.GetArray())
    if (v.IsString()) names.emplace_back(v.GetString(), v.GetStringLength());
  return names;
}

}  // namespace ads
