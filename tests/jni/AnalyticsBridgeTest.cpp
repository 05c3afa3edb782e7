// The Android analytics bridge over the real VM against the stand-in of
// com.vrk.analytics.EventGenerator.
#include <gtest/gtest.h>

#include "JvmProbe.h"
#include "StandIn.h"
#include "analytics/AnalyticsOps.h"
#include "analytics/bridge/AnalyticsBridges.h"
#include "analytics/bridge/NativeBridge.h"
#include "engine/LogCapture.h"

namespace {

using jnitest::Call;
using jnitest::RecordedCalls;

// Sends analytics events through the Android bridge and compares the recorded Java calls and log
// lines. StartApp obtains the Java class reference, and events before it are dropped in silence.
// That reference is shared by bridge objects and outlives them, so the fixture disconnects before
// and after each test to keep one test's connection out of the next. The last test goes through
// the static NativeBridge and counts global references in the VM.
class AndroidAnalytics : public testing::Test {
 protected:
  void SetUp() override {
    analytics::AndroidBridge::Disconnect();
    jnitest::ResetStandIns();
  }
  void TearDown() override {
    analytics::AndroidBridge::Disconnect();
    jnitest::ResetStandIns();
  }
};

TEST_F(AndroidAnalytics, EveryEventCallsItsJavaMethodOnceWithItsArgumentsAndWritesItsLine) {
  analytics::AndroidBridge bridge;
  bridge.DebugMode = true;
  // Nothing connects before this loop, so the table must place StartApp ahead of the operations
  // that expect a Java call.
  for (const auto& op : analyticstest::AllOps()) {
    jnitest::ClearCalls();
    enginetest::LogCapture log;
    op.call(bridge);
    const auto expected = op.javaMethod.empty() ? std::vector<Call>{} : std::vector<Call>{{op.javaMethod, op.javaArgs}};
    EXPECT_EQ(RecordedCalls("analytics"), expected) << op.name;
    EXPECT_EQ(log.Of(engine::LogType::Log), std::vector<std::string>{"Tallimo: Call Android. " + op.line}) << op.name;
    // Together with the check above this means one line in total, even for operations without a
    // Java method.
    EXPECT_EQ(log.Lines().size(), 1u) << op.name << ": a failure was logged";
  }
  EXPECT_TRUE(RecordedCalls("events").empty());
}

TEST_F(AndroidAnalytics, NothingIsSentBeforeStartAppAndNothingComplains) {
  analytics::AndroidBridge bridge;
  enginetest::LogCapture log;
  for (const auto& op : analyticstest::AllOps())
    if (op.name != "StartApp") op.call(bridge);
  EXPECT_TRUE(RecordedCalls("analytics").empty());
  EXPECT_TRUE(log.Lines().empty());
  bridge.StartApp();
  bridge.ButtonClick("Play");
  // The click is the sole entry, so StartApp connects without sending an event of its own.
  EXPECT_EQ(RecordedCalls("analytics"), (std::vector<Call>{{"generateButtonClickEvent", R"(["Play"])"}}));
}

TEST_F(AndroidAnalytics, AMissingClassLogsOneExceptionAndLaterEventsAreDroppedQuietly) {
  analytics::AndroidBridge bridge("com.vrk.analytics.Missing");
  enginetest::LogCapture log;
  bridge.StartApp();
  const auto exceptions = log.Of(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("Tallimo: "), std::string::npos);
  // The VM reports the class with slashes, although the bridge was given the name with dots.
  EXPECT_NE(exceptions[0].find("NoClassDefFoundError: com/vrk/analytics/Missing"), std::string::npos) << exceptions[0];
  for (const auto& op : analyticstest::AllOps())
    if (op.name != "StartApp") op.call(bridge);
  // Still the one line from StartApp: dropped events add nothing to the log.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(RecordedCalls("analytics").empty());

  // A failed lookup keeps a reference obtained before.
  analytics::AndroidBridge good;
  good.StartApp();
  // This lookup fails again, yet the GameOver sent through the same object arrives, because it
  // uses the reference that good obtained.
  bridge.StartApp();
  bridge.GameOver("easy");
  EXPECT_EQ(RecordedCalls("analytics"), (std::vector<Call>{{"generateGameOverEvent", R"(["easy"])"}}));
}

TEST_F(AndroidAnalytics, AThrowingMethodLosesTheEventWithOneExceptionLineAndTheNextEventGoes) {
  jnitest::SetStandIn("throw", "generateWinLevelEvent");
  analytics::AndroidBridge bridge;
  bridge.StartApp();
  // Capture starts after StartApp, so the lines counted belong to the two events.
  enginetest::LogCapture log;
  bridge.LevelWin("3", "normal");
  const auto exceptions = log.Of(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("stand-in set to fail: generateWinLevelEvent"), std::string::npos) << exceptions[0];
  bridge.LevelLose("3", "normal");
  EXPECT_EQ(RecordedCalls("analytics"), (std::vector<Call>{{"generateWinLevelEvent", R"(["3","normal"])"},
                                                           {"generateLevelLoseEvent", R"(["3","normal"])"}}));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AndroidAnalytics, AThousandPauseResumeCyclesHoldOneGlobalReference) {
  analytics::NativeBridge::Select(analytics::NativeKind::Android);
  analytics::NativeBridge::StartApp();
  constexpr const char* kGenerator = "com.vrk.analytics.EventGenerator";
  EXPECT_EQ(jnitest::GlobalReferencesTo(kGenerator), 1);
  // If each resume took a new reference without releasing the old, the count after the loop would
  // be 1001.
  for (int i = 0; i < 1000; ++i) {
    analytics::NativeBridge::PauseApp();
    analytics::NativeBridge::ResumeApp();
  }
  EXPECT_EQ(jnitest::GlobalReferencesTo(kGenerator), 1);
  analytics::NativeBridge::LogEvent("after");
  EXPECT_EQ(RecordedCalls("analytics"), (std::vector<Call>{{"generateLogEvent", R"(["after"])"}}));
  analytics::AndroidBridge::Disconnect();
  EXPECT_EQ(jnitest::GlobalReferencesTo(kGenerator), 0);  // the count does see that one reference
  // The selection is static and would otherwise stay on Android for whichever test runs next.
  analytics::NativeBridge::Select(analytics::NativeKind::Mock);
}

}  // namespace
