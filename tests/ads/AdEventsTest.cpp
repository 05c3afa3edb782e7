// The native library's answers decoded: ad events, policy events, internet reports.
#include <gtest/gtest.h>

#include <map>

#include "ads/Ad.h"
#include "ads/Internet.h"
#include "ads/NativeJson.h"
#include "ads/Policy.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"
#include "engine/LogCapture.h"

namespace {

using ads::Ad;

// Counts every event of the units while it lives, and the last reward.
struct AdEventRecorder {
  // An event gets an entry only once it is raised, so an empty map means that nothing happened.
  std::map<std::string, int> raised;
  // Starts at -1 so that a reward of 0, which several cases expect, can be told from no reward at
  // all.
  int reward = -1;
  // Each event is kept with the id of its connection, because an id can only be given back to the
  // event that issued it.
  std::vector<std::pair<engine::Event<>*, std::size_t>> connections;
  // Kept apart from the list because this event passes a number to its listeners and so has
  // another type than the plain ones.
  std::size_t success = 0;

  // The listeners capture this, so a recorder must stay where it was built and must not be copied.
  AdEventRecorder() {
    const std::pair<const char*, engine::Event<>*> plain[] = {
        {"Ad.Unknown", &Ad::Unknown},
        {"Interstitial.Ready", &Ad::Interstitial::Ready},
        {"Interstitial.CommercialReady", &Ad::Interstitial::CommercialReady},
        {"Interstitial.Impression", &Ad::Interstitial::Impression},
        {"Interstitial.Closed", &Ad::Interstitial::Closed},
        {"Interstitial.Unknown", &Ad::Interstitial::Unknown},
        {"RewardedVideo.Ready", &Ad::RewardedVideo::Ready},
        {"RewardedVideo.Impression", &Ad::RewardedVideo::Impression},
        {"RewardedVideo.Closed", &Ad::RewardedVideo::Closed},
        {"RewardedVideo.Unknown", &Ad::RewardedVideo::Unknown},
    };
    for (const auto& [name, event] : plain) {
      // A copy of the name for the listener to own, since the loop's variables are gone by the
      // time an event is raised.
      std::string key = name;
      connections.emplace_back(event, event->Connect([this, key] { ++raised[key]; }));
    }
    success = Ad::RewardedVideo::Success.Connect([this](std::int32_t r) {
      ++raised["RewardedVideo.Success"];
      reward = r;
    });
  }
  // The events are static and outlast the recorder. Without this, a later test would call
  // listeners that point to a destroyed object.
  ~AdEventRecorder() {
    for (auto& [event, c] : connections) event->Disconnect(c);
    Ad::RewardedVideo::Success.Disconnect(success);
  }
  // The one event raised, or a description of what went wrong.
  std::string Only() const {
    // Holds the last name seen, which is the right one only when the total is 1. An event raised
    // twice gives "raised 2 events", and silence gives "raised 0 events", so either fails the
    // comparison with an expected name.
    std::string out;
    int total = 0;
    for (const auto& [k, n] : raised) {
      total += n;
      out = k;
    }
    return total == 1 ? out : "raised " + std::to_string(total) + " events";
  }
};

// Compares whole lines and ignores their log type, so a line with anything added does not count.
bool Logged(const enginetest::LogCapture& log, const std::string& line) {
  for (const auto& l : log.Lines())
    if (l.text == line) return true;
  return false;
}

TEST(AdEvents, EachMessageRaisesExactlyItsOneEvent) {
  // A well-formed impression message made very long by 70000 padding characters. The table expects
  // it to be refused as unreadable, not handled as an impression.
  const std::string big = R"({"bannerType":"interstitial","event":"imp","pad":")" + std::string(70000, 'x') + "\"}";
  // The rows separate unknown from unreadable. A readable but unfamiliar or missing value raises
  // an Unknown event with no error line; a value of the wrong type adds the line. A known banner
  // type still picks its own Unknown event, even when the event is the number 7. Names are
  // case-sensitive: "Imp" is not "imp". The last rows cover broken JSON, very deep nesting and a
  // byte that is not valid UTF-8.
  const struct {
    std::string text;
    std::string event;
    bool parseErrorLine;
  } cases[] = {
      {R"({"bannerType":"interstitial","event":"ready"})", "Interstitial.Ready", false},
      {R"({"bannerType":"interstitial","event":"commercialReady"})", "Interstitial.CommercialReady", false},
      {R"({"bannerType":"interstitial","event":"imp"})", "Interstitial.Impression", false},
      {R"({"bannerType":"interstitial","event":"closed"})", "Interstitial.Closed", false},
      {R"({"bannerType":"interstitial"})", "Interstitial.Unknown", false},
      {R"({"bannerType":"interstitial","event":"Imp"})", "Interstitial.Unknown", false},
      {R"({"bannerType":"interstitial","event":7})", "Interstitial.Unknown", true},
      {R"({"bannerType":"rewardedVideo","event":"ready"})", "RewardedVideo.Ready", false},
      {R"({"bannerType":"rewardedVideo","event":"imp"})", "RewardedVideo.Impression", false},
      {R"({"bannerType":"rewardedVideo","event":"closed"})", "RewardedVideo.Closed", false},
      {R"({"bannerType":"rewardedVideo","event":"commercialReady"})", "RewardedVideo.Unknown", false},
      {R"({"event":"imp"})", "Ad.Unknown", false},
      {R"({"bannerType":"Interstitial","event":"imp"})", "Ad.Unknown", false},
      {R"({"bannerType":"banner","event":"ready"})", "Ad.Unknown", false},
      {R"({"bannerType":["interstitial"],"event":"imp"})", "Ad.Unknown", true},
      {"not json", "Ad.Unknown", true},
      {R"(["interstitial","imp"])", "Ad.Unknown", true},
      {"", "Ad.Unknown", true},
      {std::string(100000, '['), "Ad.Unknown", true},
      {big, "Ad.Unknown", true},
      {"{\"bannerType\":\"interstitial\",\"event\":\"imp\xff\"}", "Ad.Unknown", true},
  };
  for (const auto& c : cases) {
    // Shortened because some of the inputs are up to 100000 characters long.
    SCOPED_TRACE(c.text.substr(0, 80));
    // A new log and a new recorder for each case keep lines and counts from carrying over.
    enginetest::LogCapture log;
    AdEventRecorder events;
    ads::continueOnAdEvents(c.text, false);
    EXPECT_EQ(events.Only(), c.event);
    // Works both ways: the error line must be present where it is expected and absent everywhere
    // else.
    EXPECT_EQ(Logged(log, "QvEvents: Error Parse Event. json : " + c.text), c.parseErrorLine);
  }
}

TEST(AdEvents, RewardIsRoundedHalfToEvenAndAnUnreadableOneIsZeroWithAnErrorLine) {
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text that holds
  // a whole number is accepted. An empty data object quietly gives 0, while a missing data object,
  // or one of the wrong type, gives 0 with an error line. 1e12 is a valid number but does not fit
  // the 32-bit reward.
  const struct {
    std::string data;
    int reward;
    bool errorLine;
  } cases[] = {
      {R"("data":{"reward":5})", 5, false},      {R"("data":{"reward":2.5})", 2, false},
      {R"("data":{"reward":3.5})", 4, false},    {R"("data":{"reward":-2.5})", -2, false},
      {R"("data":{"reward":"12"})", 12, false},  {R"("data":{})", 0, false},
      {R"("data":{"reward":"12a"})", 0, true},   {R"("data":{"reward":1e12})", 0, true},
      {R"("data":{"reward":true})", 0, true},    {R"("data":5)", 0, true},
      {R"("other":1)", 0, true},
  };
  for (const auto& c : cases) {
    // The fragment becomes the last member of an otherwise valid success message, so a row varies
    // nothing but the reward.
    const std::string text = R"({"bannerType":"rewardedVideo","event":"success",)" + c.data + "}";
    SCOPED_TRACE(text);
    enginetest::LogCapture log;
    AdEventRecorder events;
    // Debug mode is on because the line with the handled value is checked below.
    ads::continueOnAdEvents(text, true);
    // The success event is expected even when the reward cannot be read; the listener then
    // receives 0.
    EXPECT_EQ(events.Only(), "RewardedVideo.Success");
    EXPECT_EQ(events.reward, c.reward);
    bool errorLine = false;
    for (const auto& line : log.Of(engine::LogType::Error))
      errorLine = errorLine || line.starts_with("QvEvents: Error Parse Event. json : " + text + "\n");
    EXPECT_EQ(errorLine, c.errorLine);
    EXPECT_TRUE(Logged(log, "QvEvents: Rewarded video success event handled with value: " + std::to_string(c.reward)));
  }
}

TEST(AdEvents, DebugLinesOnlyInDebugModeAndNoSubscribersIsHarmless) {
  {
    // The inner block ends this capture before the second one starts, so neither sees the other's
    // lines. No recorder is connected in this test, so both messages are raised without listeners
    // from here.
    enginetest::LogCapture log;
    ads::continueOnAdEvents(R"({"bannerType":"interstitial","event":"imp"})", false);
    EXPECT_TRUE(log.Lines().empty());
  }
  enginetest::LogCapture log;
  ads::continueOnAdEvents(R"({"bannerType":"interstitial","event":"imp"})", true);
  EXPECT_TRUE(Logged(log, "QvEvents: Interstitial impression event handled"));
}

// Records the events as text in the order they are raised, with the argument in brackets, so that
// one comparison checks kind, argument, count and order.
struct PolicyRecorder {
  std::vector<std::string> raised;
  // Connection ids in the order of the constructor; the destructor must use the same index for the
  // same event.
  std::size_t c[5];
  PolicyRecorder() {
    c[0] = ads::Policy::Ready.Connect([this] { raised.push_back("Ready"); });
    c[1] = ads::Policy::Shown.Connect([this] { raised.push_back("Shown"); });
    c[2] = ads::Policy::Error.Connect([this](const std::string& t) { raised.push_back("Error(" + t + ")"); });
    c[3] = ads::Policy::Accepted.Connect([this](const std::string& t) { raised.push_back("Accepted(" + t + ")"); });
    c[4] = ads::Policy::Revoked.Connect([this](const std::string& t) { raised.push_back("Revoked(" + t + ")"); });
  }
  ~PolicyRecorder() {
    ads::Policy::Ready.Disconnect(c[0]);
    ads::Policy::Shown.Disconnect(c[1]);
    ads::Policy::Error.Disconnect(c[2]);
    ads::Policy::Accepted.Disconnect(c[3]);
    ads::Policy::Revoked.Disconnect(c[4]);
  }
};

TEST(PolicyEvents, EachEventWithItsTypeAndUndecodableTextsLoggedOnce) {
  // An unfamiliar or missing event name raises nothing and logs nothing, even in debug mode. A
  // type that is not text still raises the event, with "none" as its argument, and the parse error
  // is logged before the debug line.
  const struct {
    std::string text;
    std::vector<std::string> raised;
    std::vector<std::string> lines;  // with DebugMode on
  } cases[] = {
      {R"({"event":"accepted","type":"base"})", {"Accepted(base)"}, {"QvEvents: Policy accepted event handled: base"}},
      {R"({"event":"revoked","type":"register"})", {"Revoked(register)"}, {"QvEvents: Policy revoked event handled: register"}},
      {R"({"event":"error","type":"base"})", {"Error(base)"}, {"QvEvents: Policy error event handled: base"}},
      {R"({"event":"ready"})", {"Ready"}, {"QvEvents: Policy ready event handled"}},
      {R"({"event":"shown","type":"base"})", {"Shown"}, {"QvEvents: Policy shown event handled"}},
      // Without "type" the listeners get the empty text.
      {R"({"event":"accepted"})", {"Accepted()"}, {"QvEvents: Policy accepted event handled: "}},
      {R"({"event":"closed"})", {}, {}},
      {R"({"type":"base"})", {}, {}},
      {R"({"event":"Accepted","type":"base"})", {}, {}},
      {"not json", {}, {"QvEvents: Error Parse Event. json: not json"}},
      {R"({"event":"accepted","type":5})", {"Accepted(none)"},
       {R"(QvEvents: Error Parse Event. json: {"event":"accepted","type":5})", "QvEvents: Policy accepted event handled: none"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    enginetest::LogCapture log;
    PolicyRecorder events;
    ads::HandlePolicyMessage(c.text, true);
    EXPECT_EQ(events.raised, c.raised);
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // The complete log is compared, so an extra, repeated or reordered line fails the case too.
    EXPECT_EQ(lines, c.lines);
  }
}

// The text is not parsed as JSON or trimmed: a trailing space, quotation marks or capitals all
// make it count as not reachable.
TEST(InternetEvents, OnlyTheExactTextTrueIsReachable) {
  for (const auto& [text, reachable] : std::vector<std::pair<std::string, bool>>{
           {"true", true}, {"TRUE", false}, {"false", false}, {"", false}, {"true ", false}, {"\"true\"", false}}) {
    SCOPED_TRACE(text);
    int succeeded = 0, failed = 0;
    // The listeners refer to counters that live for one pass of the loop, so they are disconnected
    // before it ends. The checks between are EXPECT, not ASSERT, so a failure cannot skip that
    // step.
    const auto a = ads::Internet::Succeeded.Connect([&] { ++succeeded; });
    const auto b = ads::Internet::NotEstablished.Connect([&] { ++failed; });
    ads::HandleInternetMessage(text);
    // One of the two events must be raised exactly once and the other not at all.
    EXPECT_EQ(succeeded, reachable ? 1 : 0);
    EXPECT_EQ(failed, reachable ? 0 : 1);
    ads::Internet::Succeeded.Disconnect(a);
    ads::Internet::NotEstablished.Disconnect(b);
  }
}

TEST(Banner, AZeroFromTheLibraryFallsBackToFixedSizesFromTheScreenWidth) {
  // Supplies a fixed screen in place of a real one, so that the expected sizes do not depend on
  // the machine. It has to be set before the sizes are asked for.
  ads::SetScreenSource([] { return ads::ScreenInfo{1080, "Portrait"}; });
  ads::NativeBridge::Select(ads::NativeKind::iOS);  // answers 0 for both sizes
  EXPECT_EQ(Ad::Banner::GetBannerWidth(), 540);
  EXPECT_EQ(Ad::Banner::GetBannerHeight(), 168);
  // The selected bridge and the screen source are shared state, so the test leaves the mock
  // selected and its own source removed for the tests that run after it.
  ads::NativeBridge::Select(ads::NativeKind::Mock);
  ads::SetScreenSource({});
}

}  // namespace
