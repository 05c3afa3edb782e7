// The stand-in library answers like a small real one: ads that load and close in time, a rewarded
// video with its reward, internet checks that really connect.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "StandIn.h"
#include "ads/bridge/AndroidBridge.h"

namespace {

// Gathers what reaches the engine's message sink, each answer joined as "object handler text". The
// sink holds `this`, so the destructor puts an empty sink in its place before the members go. The
// mutex lets an answer arrive on another thread while a test polls.
class Answers {
 public:
  Answers() {
    engine::java::SetMessageSink([this](std::string object, std::string handler, std::string text) {
      std::lock_guard lock(mutex_);
      got_.push_back(object + " " + handler + " " + text);
    });
  }
  ~Answers() { engine::java::SetMessageSink({}); }
  std::vector<std::string> Get() {
    // A copy made under the lock, so callers can search it while further answers come in.
    std::lock_guard lock(mutex_);
    return got_;
  }
  // Waits for `count` answers in all; those received, in order.
  std::vector<std::string> Wait(std::size_t count) {
    // A timeout is not reported here: the list then comes back short and the caller's comparison
    // fails, showing what did arrive. It can also hold more than `count`.
    jnitest::Eventually([&] { return Get().size() >= count; });
    return Get();
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> got_;
};

// A listening socket on a free port of the loopback address.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0 from the initialiser, which makes bind pick a free one; getsockname below
    // reads back which.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Nothing calls accept. The kernel completes the handshake for connections waiting in the
    // backlog, so a client's connect succeeds all the same.
    listen(fd_, 4);
    socklen_t size = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { Close(); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    // Makes Close repeatable: the test closes early and the destructor calls it again, which must
    // not close a descriptor number reused since.
    fd_ = -1;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class StandIn : public testing::Test {
 protected:
  // The settings live in the VM that all tests share, so they are put back on both sides of each
  // test.
  void SetUp() override { jnitest::ResetStandIns(); }
  void TearDown() override { jnitest::ResetStandIns(); }
};

TEST_F(StandIn, InternetChecksConnectToTheAddressOrTheConfiguredOneAndAnswerEachTime) {
  Listener open;
  jnitest::SetStandIn("internet.address", open.Url());
  Answers answers;
  ads::AndroidBridge bridge;
  bridge.AddAdListener("QvEvents", "internet");
  bridge.CheckInternetAccess(open.Url());
  bridge.CheckInternetAccess("");  // the configured address
  EXPECT_EQ(answers.Wait(2), (std::vector<std::string>(2, "QvEvents onInternetConnection true")));

  // Taking a free port and closing it again gives an address where a connection is refused at
  // once.
  Listener closed;
  const std::string refused = closed.Url();
  closed.Close();
  bridge.CheckInternetAccess(refused);
  bridge.CheckInternetAccess("not an address");
  // Four answers in all, two of them from above. The third and the fourth must both be false, so
  // it does not matter which of the two checks answers first.
  EXPECT_EQ(answers.Wait(4).back(), "QvEvents onInternetConnection false");
  EXPECT_EQ(answers.Get().at(2), "QvEvents onInternetConnection false");

  bridge.StartInternetChecking("", 1);  // every second, the first at once
  // The four earlier answers, one at once and one a second later make six, well within the five
  // seconds of Eventually.
  EXPECT_EQ(answers.Wait(6).size(), 6u);
  bridge.StopInternetChecking();
  const auto stopped = answers.Get().size();
  // Longer than the one-second period, so a check still running would add an answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(answers.Get().size(), stopped);
}

TEST_F(StandIn, AdsLoadShowAndCloseInTimeAndTheVideoPaysItsReward) {
  // Ten minutes (600000 ms) keep the video from getting ready during the interstitial part, so its
  // events cannot mix into the six answers compared there.
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"interstitial.readyDelayMs", "100"}, {"interstitial.closeDelayMs", "20"}, {"video.readyDelayMs", "600000"},
           {"video.durationMs", "20"}, {"video.reward", "25"}})
    jnitest::SetStandIn(k, v);
  // A restart, not a reset, which would put the jar's settings back over those just made.
  jnitest::RestartStandIns();
  Answers answers;
  ads::AndroidBridge bridge;
  for (const char* kind : {"interstitial", "rewardedVideo"}) bridge.AddAdListener("QvEvents", kind);
  EXPECT_TRUE(bridge.SetInterstitialListener("QvEvents"));
  EXPECT_FALSE(bridge.IsInterstitialReady());  // not before its delay
  ASSERT_TRUE(jnitest::Eventually([&] { return bridge.IsInterstitialReady(); }));
  bridge.ShowInterstitial();
  EXPECT_FALSE(bridge.IsInterstitialReady());
  // After "closed" the interstitial loads again by itself, hence the second pair of "ready" and
  // onInterstitialLoaded. The latter carries no text, so its line ends in a space.
  EXPECT_EQ(answers.Wait(6), (std::vector<std::string>{
                                 R"(QvEvents onAdEvent {"bannerType":"interstitial","event":"ready"})",
                                 "QvEvents onInterstitialLoaded ",
                                 R"(QvEvents onAdEvent {"bannerType":"interstitial","event":"imp"})",
                                 R"(QvEvents onAdEvent {"bannerType":"interstitial","event":"closed"})",
                                 R"(QvEvents onAdEvent {"bannerType":"interstitial","event":"ready"})",
                                 "QvEvents onInterstitialLoaded ",
                             }));

  bridge.ShowRewardedVideo();  // not ready: nothing happens
  jnitest::SetStandIn("video.readyDelayMs", "0");
  jnitest::RestartStandIns();  // the listeners go with the restart
  ASSERT_TRUE(jnitest::Eventually([&] { return bridge.IsRewardedVideoReady(); }));
  bridge.AddAdListener("QvEvents", "rewardedVideo");
  // Marks where the video's answers begin; what came earlier is left out of the search and the
  // comparison.
  const auto before = answers.Get().size();
  bridge.ShowRewardedVideo();
  const std::string closed = R"(QvEvents onAdEvent {"bannerType":"rewardedVideo","event":"closed"})";
  ASSERT_TRUE(jnitest::Eventually([&] {
    const auto all = answers.Get();
    return std::find(all.begin() + static_cast<long>(before), all.end(), closed) != all.end();
  }));
  auto all = answers.Get();
  // Drops everything up to the video's "imp", a late "ready" included. The cut to three below then
  // ignores what follows "closed", such as the next video getting ready.
  all.erase(all.begin(), std::find_if(all.begin() + static_cast<long>(before), all.end(),
                                      [](const std::string& m) { return m.find("\"imp\"") != std::string::npos; }));
  all.resize(std::min<std::size_t>(all.size(), 3));
  EXPECT_EQ(all, (std::vector<std::string>{
                     R"(QvEvents onAdEvent {"bannerType":"rewardedVideo","event":"imp"})",
                     R"(QvEvents onAdEvent {"bannerType":"rewardedVideo","event":"success","data":{"reward":25}})",
                     closed,
                 }));
}

}  // namespace
