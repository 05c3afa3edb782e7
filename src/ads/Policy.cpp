/*
 * Forwards policy queries and actions straight to the native bridge and turns the library's policy
 * messages into events. HandlePolicyMessage reads "event" and "type", puts "none" in place of what
 * it cannot read, and raises at most one event, chosen by the event name.
 */
#include "ads/Policy.h"

#include "ads/NativeJson.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"

namespace ads {

bool Policy::IsReady() { return NativeBridge::IsPolicyReady(); }
void Policy::ShowPolicyContent() { NativeBridge::ShowPolicyContent(); }
void Policy::ShowRegisterPolicyContent() { NativeBridge::ShowRegisterPolicyContent(); }
std::string Policy::GetRegisterText() { return NativeBridge::GetRegisterText(); }
std::string Policy::GetPrivacyUrl() { return NativeBridge::GetPrivacyUrl(); }
std::string Policy::GetEulaUrl() { return NativeBridge::GetEulaUrl(); }
std::string Policy::GetTosUrl() { return NativeBridge::GetTosUrl(); }
void Policy::StartGDPR() { NativeBridge::StartGDPR(); }
bool Policy::IsPolicyShown() { return NativeBridge::IsPolicyShown(); }
bool Policy::IsBasePolicyRequired() { return NativeBridge::IsBasePolicyRequired(); }
bool Policy::IsRegisterPolicyRequired() { return NativeBridge::IsRegisterPolicyRequired(); }
bool Policy::IsBasePolicyAccepted() { return NativeBridge::IsBasePolicyAccepted(); }
bool Policy::IsRegisterPolicyAccepted() { return NativeBridge::IsRegisterPolicyAccepted(); }
bool Policy::IsRegisterPolicyRevoked() { return NativeBridge::IsRegisterPolicyRevoked(); }
std::string Policy::GetPolicyError() { return NativeBridge::GetPolicyError(); }

void HandlePolicyMessage(std::string_view text, bool debugMode) {
  std::string event, type;
  bool hasEvent = false;
  rapidjson::Document doc;
  // The order matters: IsObject is asked only after a successful parse, and the member reads below
  // need an object.
  bool failed = !ParseNativeJson(text, doc) || !doc.IsObject();
  if (!failed) {
    switch (ReadStringMember(doc, "event", event)) {
      case MemberRead::Text: hasEvent = true; break;
      case MemberRead::NotText: failed = true; break;
      case MemberRead::Missing: break;
    }
  }
  // A message without "type" passes the empty text (never an absent one) to the listeners.
  if (!failed && ReadStringMember(doc, "type", type) == MemberRead::NotText) failed = true;
  if (failed) {
    EventsLog().Log("Error Parse Event. json: " + std::string(text));
    type = "none";
    // An event name already read is kept: {"event":"error","type":5} is logged and still raises
    // Error with "none". With {"event":3} the name itself becomes "none", which matches no branch
    // below, so nothing is raised.
    if (!hasEvent) event = "none", hasEvent = true;
  }
  // Only a well-formed object lacking "event" returns here; it is dropped with no log line, even
  // in debug mode.
  if (!hasEvent) return;

  const auto debug = [debugMode](const std::string& line) {
    if (debugMode) EventsLog().Log(line);
  };
  // Names are compared exactly, so a name outside these five, such as "Ready" with a capital,
  // raises nothing and writes no debug line.
  if (event == "ready") {
    debug("Policy ready event handled");
    Policy::Ready.Raise();
  } else if (event == "shown") {
    debug("Policy shown event handled");
    Policy::Shown.Raise();
  } else if (event == "error") {
    debug("Policy error event handled: " + type);
    Policy::Error.Raise(type);
  } else if (event == "accepted") {
    debug("Policy accepted event handled: " + type);
    Policy::Accepted.Raise(type);
  } else if (event == "revoked") {
    debug("Policy revoked event handled: " + type);
    Policy::Revoked.Raise(type);
  }
}

}  // namespace ads
