// The Android ads bridge over the real VM against the stand-in of com.vrk.events.Event.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "StandIn.h"
#include "ads/BridgeOps.h"
#include "ads/bridge/AndroidBridge.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/LogOnlyBridges.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"

namespace {

using adstest::AllOps;
using jnitest::Call;
using jnitest::RecordedCalls;

class AndroidAds : public testing::Test {
 protected:
  void SetUp() override {
    ads::SetScreenSource([] { return ads::ScreenInfo{1080, "Portrait"}; });
    jnitest::ResetStandIns();
    // The two 600000 ms values are ten minutes, far longer than a test, so a shown interstitial or
    // video does not end midway and send something unexpected. The banner sizes 321 and 51 come
    // back in Answer and must be changed together with it.
    for (const auto& [key, value] : std::map<std::string, std::string>{
             {"interstitial.readyDelayMs", "0"}, {"interstitial.closeDelayMs", "600000"}, {"video.readyDelayMs", "0"},
             {"video.durationMs", "600000"}, {"banner.width", "321"}, {"banner.height", "51"}, {"commercial.ready", "true"}})
      jnitest::SetStandIn(key, value);
    jnitest::RestartStandIns();
    engine::java::SetMessageSink({});
  }
  void TearDown() override {
    ads::SetScreenSource({});
    engine::java::SetMessageSink({});
    jnitest::ResetStandIns();
  }

  // What the stand-in answers with the settings above, for the operations with a result.
  static std::string Answer(const std::string& op) {
    // Results are compared as text, hence "True" and "False" with capitals. An operation absent
    // from this table is expected to give an empty text, so a new operation with a result needs an
    // entry here.
    static const std::map<std::string, std::string> answers = {
        {"SetInterstitialListener", "True"}, {"IsInterstitialReady", "True"}, {"setInterstitialDelay", "True"},
        {"getCurrentInterstitialDelay", "42"}, {"TimeAfterInterstitial", "0"}, {"IsRewardedVideoReady", "False"},
        {"IsCommercialReady", "True"}, {"GetBannerWidth", "321"}, {"GetBannerHeight", "51"},
        {"GetPrivacyUrl", "https://isopaint.example/privacy"}, {"GetEulaUrl", "https://isopaint.example/eula"},
        {"GetTosUrl", "https://isopaint.example/terms"},
        {"GetRegisterText", "isopaint keeps your progress on this device and sends anonymous usage events."},
        {"IsPolicyReady", "True"}, {"GetSocialNetworks", R"(["facebook","vk","twitter"])"},
        {"IsPolicyShown", "False"}, {"IsBasePolicyRequired", "False"}, {"IsRegisterPolicyRequired", "False"},
        {"IsBasePolicyAccepted", "False"}, {"IsRegisterPolicyAccepted", "False"}, {"IsRegisterPolicyRevoked", "False"}};
    const auto it = answers.find(op);
    return it == answers.end() ? std::string() : it->second;
  }

  // The Android debug lines of an operation (with DebugMode on) given its result.
  static std::vector<std::string> Lines(const adstest::BridgeOp& op, const std::string& result) {
    // The lines come back in the order they must be logged, because the test compares whole
    // vectors. The early returns are the operations that differ from the usual single line of
    // prefix plus LineWith; AddAdListener, for one, gives two lines, with the announcement first.
    const std::string logged = "QvEvents: Call Android. ";
    if (op.name == "NewSceneEvent") return {logged + "NewScene. From: com.vrk.events.Event.newScene", "QvEvents: Type: bool"};
    if (op.name == "IsCommercialReady") return {logged + "IS_COMMERCIAL_READY: " + result};
    if (op.name == "AddAdListener") return {"QvEvents: TRYING TO ADD LISTENER", logged + adstest::LineWith(op, result)};
    static const std::set<std::string> console = {"StartGDPR", "IsPolicyShown", "IsBasePolicyRequired", "IsRegisterPolicyRequired",
                                                  "IsBasePolicyAccepted", "IsRegisterPolicyAccepted", "IsRegisterPolicyRevoked",
                                                  "GetPolicyError"};
    if (console.contains(op.name)) return {"Call Android. " + op.name};  // straight to the platform log
    return {logged + adstest::LineWith(op, result)};
  }
};

TEST_F(AndroidAds, EveryOperationCallsItsJavaMethodOnceMapsTheResultAndWritesItsLines) {
  ads::AndroidBridge bridge;
  bridge.DebugMode = true;
  // The interstitial becomes ready some time after the restart, even with a delay of 0, while
  // Answer expects "True" from IsInterstitialReady. Polling Java directly avoids a race and leaves
  // the bridge itself unused; the calls this makes are dropped by ClearCalls in the loop.
  ASSERT_TRUE(jnitest::Eventually([] {
    return std::get<bool>(engine::java::Class::Find("com.vrk.events.Event").CallStatic("isInterstitialReady", "()Z"));
  }));
  for (const auto& op : AllOps()) {
    jnitest::ClearCalls();
    enginetest::LogCapture log;
    const std::string result = op.call(bridge);
    EXPECT_EQ(result, Answer(op.name)) << op.name;
    // An operation with no Java method must leave the recording empty; the others must leave
    // exactly one call with matching arguments.
    const std::vector<Call> expected = op.javaMethod.empty() ? std::vector<Call>{} : std::vector<Call>{{op.javaMethod, op.javaArgs}};
    EXPECT_EQ(RecordedCalls("events"), expected) << op.name;
    EXPECT_EQ(log.Of(engine::LogType::Log), Lines(op, result)) << op.name;
    // Equal counts mean that no line of another type, such as Error or Exception, was written
    // beside the expected ones.
    EXPECT_EQ(log.Of(engine::LogType::Log).size(), log.Lines().size()) << op.name << ": a failure was logged";
  }
}

// DebugMode is left at its default here, so this also pins that default to off.
TEST_F(AndroidAds, WithDebugModeOffOnlyTheAddListenerLineIsWritten) {
  ads::AndroidBridge bridge;
  for (const auto& op : AllOps()) {
    enginetest::LogCapture log;
    op.call(bridge);
    const auto expected = op.name == "AddAdListener" ? std::vector<std::string>{"QvEvents: TRYING TO ADD LISTENER"}
                                                      : std::vector<std::string>{};
    EXPECT_EQ(log.Of(engine::LogType::Log), expected) << op.name;
  }
}

TEST_F(AndroidAds, AJavaExceptionGivesTheDefaultAndOneExceptionLineThenCallsWorkAgain) {
  // Joins the method names into one comma-separated setting, so a single SetStandIn makes all of
  // them throw.
  std::string every;
  for (const auto& op : AllOps())
    if (!op.javaMethod.empty()) every += op.javaMethod + ",";
  jnitest::SetStandIn("throw", every);
  ads::AndroidBridge bridge;
  ads::UWPBridge defaults;  // answers false, 0 and the empty text to everything
  for (const auto& op : AllOps()) {
    // With no Java method there is nothing to throw, so no exception line could be expected.
    if (op.javaMethod.empty()) continue;
    jnitest::ClearCalls();
    enginetest::LogCapture log;
    // Both calls run under the same capture, so whatever the defaults bridge logs lands there too.
    // That is why the checks below pick lines by type and do not count them all.
    EXPECT_EQ(op.call(bridge), op.call(defaults)) << op.name;
    EXPECT_EQ(RecordedCalls("events").size(), 1u) << op.name << ": the Java method was reached";
    const auto exceptions = log.Of(engine::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u) << op.name;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(exceptions[0].rfind("QvEvents: ", 0), 0u) << exceptions[0];
    EXPECT_NE(exceptions[0].find("java.lang.IllegalStateException: stand-in set to fail: " + op.javaMethod), std::string::npos)
        << exceptions[0];
    const auto errors = log.Of(engine::LogType::Error);
    // AddAdListener reports a failure twice, once as an exception and once as an error line of its
    // own.
    EXPECT_EQ(errors, op.name == "AddAdListener" ? std::vector<std::string>{"QvEvents: EXCEPTION AT ADD LISTENER"}
                                                 : std::vector<std::string>{})
        << op.name;
  }
  jnitest::SetStandIn("throw", "");
  enginetest::LogCapture log;
  // The same bridge object is used after all those failures. An exception still pending in the VM
  // would spoil this call, so 321 shows that each one was cleared.
  EXPECT_EQ(bridge.GetBannerWidth(), 321);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AndroidAds, ShareSendsEveryParameterAndAnEmptyMapAsAnEmptyHashMap) {
  ads::AndroidBridge bridge;
  bridge.Share("vk", adstest::ShareFixture());
  bridge.Share("facebook", {});
  const auto calls = RecordedCalls("events");
  ASSERT_EQ(calls.size(), 2u);
  // Relies on Share being the last entry of AllOps, with arguments made from the same
  // ShareFixture.
  EXPECT_EQ(calls[0], (Call{"share", AllOps().back().javaArgs}));  // NUL-free non-ASCII and an emoji, intact
  EXPECT_EQ(calls[1], (Call{"share", R"(["facebook",{}])"}));
}

// The engine's message handler is called with a component, so the QvEvents object needs one to
// receive messages.
struct Inbox final : engine::Component {
  std::vector<std::string>* received = nullptr;
};

TEST_F(AndroidAds, AFirstEverShareReachesTheLibraryAndItsAnswerArrivesOnTheNextFrame) {
  // This local does not hide the namespace: a name before :: is looked up among namespaces and
  // types only, so engine::java below still works.
  engine::Engine engine;
  std::vector<std::string> received;
  std::thread::id deliveredOn;
  engine.SetMessageHandler([&](engine::Component&, const std::string& handler, const std::string& text) {
    received.push_back(handler + " " + text);
    deliveredOn = std::this_thread::get_id();
    return true;
  });
  engine.CreateObject("QvEvents")->AddComponent<Inbox>();
  // Written on the Java thread and polled on the test thread, hence atomic.
  std::atomic<bool> queued{false};
  engine::java::SetMessageSink([&](std::string object, std::string handler, std::string text) {
    engine.SendMessage(std::move(object), std::move(handler), std::move(text));
    // Set after SendMessage, so once the test sees true the message is already in the engine's
    // queue and one Step is enough to deliver it.
    queued = true;
  });
  // The library learns of the listener directly, so the share is the bridge's first operation.
  engine::java::Class::Find("com.vrk.events.Event")
      .CallStatic("addAdListener", "(Ljava/lang/String;Ljava/lang/String;)Z", {std::string("QvEvents"), std::string("sharing")});

  ads::AndroidBridge bridge;
  // The bridge looks up its class on first use. Without this check the test could pass on a handle
  // obtained earlier and miss a failure in that first lookup.
  ASSERT_FALSE(bridge.hasClassHandle());
  bridge.Share("twitter", {{"text", "hi"}});
  EXPECT_TRUE(bridge.hasClassHandle());
  // back() takes the latest call, as the listener was registered through the same Java class just
  // above.
  EXPECT_EQ(RecordedCalls("events").back(), (Call{"share", R"(["twitter",{"text":"hi"}])"}));

  ASSERT_TRUE(jnitest::Eventually([&] { return queued.load(); }));
  EXPECT_TRUE(received.empty());  // queued by the Java thread, not delivered on it
  engine.Step();
  EXPECT_EQ(received, std::vector<std::string>{R"(onShareHandler {"network":"twitter","result":"complete"})"});
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  // The sink captures engine and queued by reference, and both die when this body ends, before
  // TearDown runs. It has to be removed here.
  engine::java::SetMessageSink({});
}

}  // namespace
