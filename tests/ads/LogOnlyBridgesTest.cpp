// The bridges without a native library: their debug lines, the Mock's answers, the facade.
#include <gtest/gtest.h>

#include <map>

#include "ads/BridgeOps.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/LogOnlyBridges.h"
#include "ads/bridge/MockBridge.h"
#include "ads/bridge/NativeBridge.h"
#include "engine/LogCapture.h"

namespace {

using adstest::AllOps;

// Gives the bridges a fixed screen for as long as it lives and clears the source afterwards, so no
// other test sees it. The expected "orientation: Portrait" line needs it, and so does the Mock's
// banner width: 540 is half of the 1080 given here.
struct PortraitScreen {
  PortraitScreen() { ads::SetScreenSource([] { return ads::ScreenInfo{1080, "Portrait"}; }); }
  ~PortraitScreen() { ads::SetScreenSource({}); }
};

// A line through the manager's logger, or ("console") straight to the platform log.
std::string Logged(const std::string& line) { return "QvEvents: " + line; }
// Returns the line unchanged. Its use marks the table entries that must not carry the "QvEvents: "
// that Logged adds.
std::string Console(const std::string& line) { return line; }

struct Platform {
  const char* name;
  // Makes a new bridge on each call, so debug mode or other state set in one test does not reach
  // the next.
  std::function<std::unique_ptr<ads::INativeBridge>()> make;
  std::string prefix;
  // An operation that is not listed is expected to write the common line; one listed with an empty
  // list is expected to write nothing.
  std::map<std::string, std::vector<std::string>> exceptions;  // operation → its lines instead of the common one
};

// The expected lines per platform. Exceptions are compared as they stand, without LineWith, so
// each one has to spell out the prefix and any result.
std::vector<Platform> Platforms() {
  // Covers the seven policy queries whose lines go straight to the platform log, without a result.
  const auto policyToConsole = [](const std::string& prefix) {
    std::map<std::string, std::vector<std::string>> m;
    for (const char* op : {"IsPolicyShown", "IsBasePolicyRequired", "IsRegisterPolicyRequired", "IsBasePolicyAccepted",
                           "IsRegisterPolicyAccepted", "IsRegisterPolicyRevoked", "GetPolicyError"})
      m[op] = {Console(prefix + op)};
    return m;
  };
  auto ios = policyToConsole("Call iOS. ");
  ios["NewSceneEvent"] = {Logged("Call iOS. NewSceneEvent. Type: bool")};
  // The result is part of the fixed text here, so a different answer from this bridge would need
  // this entry changed too.
  ios["setInterstitialDelay"] = {Logged("Call iOS. Bridge setInterstitialDelay. result: False")};
  ios["IsRewardedVideoReady"] = {Logged("Call iOS. Bridge IsRewardedVideoReady. result: False")};
  ios["GetBannerWidth"] = {Logged("Call iOS. GetBannerWidth. result: 0")};
  ios["GetBannerHeight"] = {Logged("Call iOS. GetBannerHeight. result: 0")};
  // These three lines carry no platform prefix, unlike the others of this bridge.
  ios["CheckInternetAccess"] = {Logged("Call CheckInternetAccess")};
  ios["StartInternetChecking"] = {Logged("Call StartInternetChecking")};
  ios["StopInternetChecking"] = {Logged("Call StopInternetChecking")};

  std::map<std::string, std::vector<std::string>> mac = {
      {"IsRewardedVideoReady", {Logged("Call macOS. Bridge IsRewardedVideoReady: False")}},
      {"IsCommercialReady", {Logged("Call macOS. Bridge IsCommercialReady: False")}},
      {"StartGDPR", {Console("Call macOS. StartGDPR")}},
  };
  // Here the policy queries go through the logger and show their result, where iOS writes them
  // without one.
  for (const char* op : {"IsPolicyShown", "IsBasePolicyRequired", "IsRegisterPolicyRequired", "IsBasePolicyAccepted",
                         "IsRegisterPolicyAccepted", "IsRegisterPolicyRevoked"})
    mac[op] = {Logged(std::string("Call macOS. ") + op + ": False")};
  // These end in ": " with nothing after it, because the answers are empty texts.
  for (const char* op : {"GetPolicyError", "GetPrivacyUrl", "GetEulaUrl", "GetTosUrl", "GetRegisterText"})
    mac[op] = {Logged(std::string("Call macOS. ") + op + ": ")};

  // Each row holds name, factory, prefix and exceptions. The Mock's GetSocialNetworks has an empty
  // list: it writes no line even in debug mode.
  return {
      {"iOS", [] { return std::make_unique<ads::iOSBridge>(); }, "Call iOS. ", ios},
      {"tvOS", [] { return std::make_unique<ads::tvOSBridge>(); }, "Call tvOS. ",
       {{"setInterstitialDelay", {Logged("Call tvOS. Bridge setInterstitialDelay: False")}},
        {"IsRewardedVideoReady", {Logged("Call tvOS. Bridge IsRewardedVideoReady: False")}}}},
      {"macOS", [] { return std::make_unique<ads::MacBridge>(); }, "Call macOS. ", mac},
      {"UWP", [] { return std::make_unique<ads::UWPBridge>(); }, "Call UWP. ",
       {{"StartGDPR", {Console("Call UWP. StartGDPR")}}, {"GetPrivacyUrl", {Logged("Call UWP. GetPrivacyURL")}}}},
      {"Mock", [] { return std::make_unique<ads::MockBridge>(); }, "Call Mock. ",
       {{"getCurrentInterstitialDelay", {Logged("Call Mock. getCurrentInterstitialDelay: 60")}}, {"GetSocialNetworks", {}}}},
  };
}

// Runs each operation twice on the same bridge, first with debug mode off and then on, so a line
// written regardless of the switch is caught.
TEST(LogOnlyBridges, EveryOperationWritesItsDebugLineOnlyInDebugMode) {
  PortraitScreen screen;
  for (const Platform& p : Platforms()) {
    auto bridge = p.make();
    for (const auto& op : AllOps()) {
      {
        // In a scope of its own, so that this capture has ended before the next one begins.
        enginetest::LogCapture quiet;
        op.call(*bridge);
        EXPECT_TRUE(quiet.Lines().empty()) << p.name << " " << op.name << " wrote with DebugMode off";
      }
      bridge->DebugMode = true;
      enginetest::LogCapture log;
      // The answer feeds the expected line, so this test only proves that the line matches the
      // answer. Whether the answer itself is right is checked by the next test.
      const std::string result = op.call(*bridge);
      bridge->DebugMode = false;
      const auto it = p.exceptions.find(op.name);
      const std::vector<std::string> expected =
          it != p.exceptions.end() ? it->second : std::vector<std::string>{Logged(p.prefix + adstest::LineWith(op, result))};
      EXPECT_EQ(log.Of(engine::LogType::Log), expected) << p.name << " " << op.name;
      // The check above sees only lines of the Log kind; the total makes an additional warning or
      // error fail as well.
      EXPECT_EQ(log.Lines().size(), expected.size()) << p.name << " " << op.name << ": lines of other kinds";
    }
  }
}

TEST(LogOnlyBridges, AnswerTheDefaultsExceptTheMock) {
  PortraitScreen screen;
  for (const Platform& p : Platforms()) {
    auto bridge = p.make();
    const bool mock = std::string(p.name) == "Mock";
    for (const auto& op : AllOps()) {
      // Derives the default from the row, and the lines below then override it. IsPolicyShown gets
      // "False" by its name, GetEulaUrl stays empty, and getCurrentInterstitialDelay first gets
      // "False" for its ": ", then "0", then "60" on the Mock. The order of these statements
      // therefore matters.
      std::string expected = op.line.ends_with(": ") || op.name.starts_with("Is") || op.name == "SetInterstitialListener" ||
                                     op.name == "setInterstitialDelay"
                                 ? "False"
                                 : "";
      if (op.name.starts_with("Get") && (op.name.ends_with("Width") || op.name.ends_with("Height"))) expected = "0";
      if (op.name == "getCurrentInterstitialDelay" || op.name == "TimeAfterInterstitial") expected = "0";
      // The Mock's own answers come last, so that they win over the general ones.
      if (mock && op.name == "GetBannerWidth") expected = "540";
      if (mock && op.name == "GetBannerHeight") expected = "168";
      if (mock && op.name == "getCurrentInterstitialDelay") expected = "60";
      if (mock && op.name == "GetSocialNetworks") expected = R"(["facebook","vk","twitter"])";
      EXPECT_EQ(op.call(*bridge), expected) << p.name << " " << op.name;
    }
  }
}

TEST(NativeBridgeFacade, SocialNetworksAsAList) {
  // Input that is not an array of texts gives an empty list rather than an error, and inside an
  // array the entries of other types are dropped while the order of the rest is kept.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {R"(["facebook","vk","twitter"])", {"facebook", "vk", "twitter"}},
      {R"(["a",1,null,{"b":2},"c"])", {"a", "c"}},  // only the texts
      {R"({"facebook":1})", {}},
      {"[\"facebook\"", {}},
      {"not json", {}},
      {"[\"\xC3\"]", {}},  // not UTF-8
      {std::string(70000, ' ') + "[]", {}},  // over the bound
  };
  // The failure message shows only the first 40 characters, because one of the inputs is 70000
  // characters long.
  for (const auto& [text, names] : cases) EXPECT_EQ(ads::ParseSocialNetworks(text), names) << text.substr(0, 40);
}

TEST(NativeBridgeFacade, BuildsTheSelectedBridgeOnFirstUseAndForwards) {
  PortraitScreen screen;
  // The facade is process-wide, so the test chooses its starting kind instead of relying on what
  // ran before.
  ads::NativeBridge::Select(ads::NativeKind::Mock);
  EXPECT_EQ(ads::NativeBridge::GetSocialNetworks(), (std::vector<std::string>{"facebook", "vk", "twitter"}));
  EXPECT_EQ(ads::NativeBridge::GetBannerWidth(), 540);
  // The pointer form of the cast gives null for another type, so this checks which class was
  // built.
  EXPECT_NE(dynamic_cast<ads::MockBridge*>(&ads::NativeBridge::nativeBridge()), nullptr);

  // The switch belongs to the current implementation, which is what the selections below rely on:
  // the same kind keeps it on, and a newly built bridge starts with it off.
  ads::NativeBridge::SetDebugMode(true);
  EXPECT_TRUE(ads::NativeBridge::GetDebugMode());
  {
    enginetest::LogCapture log;
    ads::NativeBridge::SetBannerVisible(false);
    EXPECT_EQ(log.Of(engine::LogType::Log), std::vector<std::string>{"QvEvents: Call Mock. SetBannerVisible to False"});
  }
  ads::NativeBridge::Select(ads::NativeKind::Mock);  // the same kind keeps the implementation
  EXPECT_TRUE(ads::NativeBridge::GetDebugMode());
  // A different kind replaces the implementation, and the debug mode set on the Mock goes with it.
  ads::NativeBridge::Select(ads::NativeKind::iOS);
  EXPECT_NE(dynamic_cast<ads::iOSBridge*>(&ads::NativeBridge::nativeBridge()), nullptr);
  EXPECT_FALSE(ads::NativeBridge::GetDebugMode());
  // Leaves the Mock selected for the tests that follow, as the ads fixture does in its TearDown.
  ads::NativeBridge::Select(ads::NativeKind::Mock);
}

}  // namespace
