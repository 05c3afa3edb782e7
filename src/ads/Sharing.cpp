/*
 * Passes share requests to the bridge and turns its JSON answer into an event. HandleShareResult
 * parses the text, requires an object, reads "result" and raises the one event that matches.
 */
#include "ads/Sharing.h"

#include "ads/NativeJson.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"

namespace ads {

std::vector<std::string> Sharing::GetSocialNetworks() { return NativeBridge::GetSocialNetworks(); }

void Sharing::Share(const std::string& networkName, const ShareParameters& parameters) {
  NativeBridge::Share(networkName, parameters);
}

void Sharing::ResetProcessState() {
  Completed.DisconnectAll();
  Canceled.DisconnectAll();
  Error.DisconnectAll();
}

void HandleShareResult(std::string_view text) {
  rapidjson::Document doc;
  if (!ParseNativeJson(text, doc) || !doc.IsObject()) {
    EventsLog().LogWarning("onShareHandler: the answer is not a JSON object; ignored");
    return;
  }
  std::string result;
  // A missing or non-text result ends here without a log line, unlike malformed JSON above.
  if (ReadStringMember(doc, "result", result) != MemberRead::Text) return;
  if (result == "complete") {
    Sharing::Completed.Raise();
  } else if (result == "canceled") {
    Sharing::Canceled.Raise();
  } else if (result == "error") {
    std::string errorText;
    // Clearing drops whatever the failed read left, so Error is still raised.
    if (ReadStringMember(doc, "errorText", errorText) != MemberRead::Text) errorText.clear();
    Sharing::Error.Raise(errorText);
  }
}

}  // namespace ads
