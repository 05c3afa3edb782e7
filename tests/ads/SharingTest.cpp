// Share outcomes as the library reports them to the manager's object.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/Sharing.h"
#include "engine/core/Registry.h"

namespace {

using adstest::AdsTest;

// Sends raw answer texts to the manager's object and records which of the three sharing events
// fires, with the error text where there is one. An outcome needs a complete JSON object whose
// "result" is a string that matches exactly, case included; everything else is dropped without an
// event. Each case is sent and stepped on its own, so an outcome cannot be credited to the wrong
// answer.
struct ShareCase {
  const char* answer;
  const char* expected;  // "complete", "canceled", "error:<text>", or "" for nothing raised
};

// A missing, null or numeric errorText still raises Error, with an empty text.
TEST_F(AdsTest, ShareAnswersRaiseTheirOutcomeWithTheDecodedErrorText) {
  const ShareCase cases[] = {
      {R"({"network":"vk","result":"complete"})", "complete"},
      {R"({"result":"canceled"})", "canceled"},
      {R"({"result":"error","errorText":"no \"app\" \\ here"})", "error:no \"app\" \\ here"},
      {R"({"result":"error","errorText":"\u041e\u0448\u0438\u0431\u043a\u0430"})", "error:Ошибка"},
      {R"({"result":"error"})", "error:"},
      {R"({"result":"error","errorText":null})", "error:"},
      {R"({"result":"error","errorText":42})", "error:"},
      {R"({"result":"completed"})", ""},
      {R"({"result":"Complete"})", ""},
      {R"({"network":"vk"})", ""},
      {R"({"result":["complete"]})", ""},
      {R"(["complete"])", ""},
      {R"("complete")", ""},
      {"complete", ""},
      {R"({"result":"complete")", ""},
      {"", ""},
  };
  StartManager();
  ads::RegisterAdsTypes();
  engine::Registry::Instance().InstallMessageHandler(engine);
  std::vector<std::string> raised;
  ads::Sharing::Completed.Connect([&] { raised.push_back("complete"); });
  ads::Sharing::Canceled.Connect([&] { raised.push_back("canceled"); });
  ads::Sharing::Error.Connect([&](const std::string& text) { raised.push_back("error:" + text); });
  for (const auto& c : cases) {
    raised.clear();
    engine.SendMessage("QvEvents", "onShareHandler", c.answer);
    engine.Step();
    // The expected "" means no event, which differs from "error:", an error event without text.
    if (*c.expected)
      EXPECT_EQ(raised, std::vector<std::string>{c.expected}) << c.answer;
    else
      EXPECT_TRUE(raised.empty()) << c.answer;
  }
}

TEST_F(AdsTest, ShareEventsAreDroppedWithTheProcessState) {
  int completed = 0;
  ads::Sharing::Completed.Connect([&] { ++completed; });
  // The reset removes the connected handlers, so a valid answer afterwards reaches nobody.
  ads::ResetAdsProcess(1);
  ads::HandleShareResult(R"({"result":"complete"})");
  EXPECT_EQ(completed, 0);
}

}  // namespace
