// The analytics bridges that send nothing: their debug lines; the payload's JSON text.
#include <gtest/gtest.h>

#include "analytics/AnalyticsOps.h"
#include "analytics/bridge/AnalyticsBridges.h"
#include "analytics/bridge/NativeBridge.h"
#include "engine/LogCapture.h"

namespace {

// Runs the shared list of operations against each log-only bridge, first with debug mode off, when
// nothing may be written, then with it on, when the line must match the table. Two platforms write
// only the operations marked as fixed form, and one writes without the module prefix. The other
// tests cover the payload text and the static facade that builds and holds the selected bridge.
TEST(AnalyticsBridges, LogOnlyPlatformsWriteTheirLinesOnlyInDebugMode) {
  struct Platform {
    std::unique_ptr<analytics::INativeBridge> bridge;
    std::string tag;
    bool fixedFormsOnly;
    bool console;  // straight to the platform log, without the module's prefix
  };
  std::vector<Platform> platforms;
  platforms.push_back({std::make_unique<analytics::iOSBridge>(), "iOS", false, false});
  platforms.push_back({std::make_unique<analytics::UWPBridge>(), "UWP", false, false});
  platforms.push_back({std::make_unique<analytics::MockBridge>(), "Mock", false, false});
  platforms.push_back({std::make_unique<analytics::MacBridge>(), "macOS", true, true});
  platforms.push_back({std::make_unique<analytics::tvOSBridge>(), "tvOS", true, false});
  for (auto& p : platforms) {
    for (const auto& op : analyticstest::AllOps()) {
      {
        // The block ends this capture before the next one begins, so the two do not overlap.
        enginetest::LogCapture quiet;
        op.call(*p.bridge);
        EXPECT_TRUE(quiet.Lines().empty()) << p.tag << " " << op.name;
      }
      p.bridge->DebugMode = true;
      enginetest::LogCapture log;
      op.call(*p.bridge);
      // Switched off again so that the next operation's silent pass starts from the right state.
      p.bridge->DebugMode = false;
      std::vector<std::string> expected;
      if (!p.fixedFormsOnly || op.fixedForm)
        expected.push_back((p.console ? "" : "Tallimo: ") + ("Call " + p.tag + ". ") + op.line);
      EXPECT_EQ(log.Of(engine::LogType::Log), expected) << p.tag << " " << op.name;
      // The total count also catches warnings or errors, which the check by log type would miss.
      EXPECT_EQ(log.Lines().size(), expected.size()) << p.tag << " " << op.name;
    }
  }
}

TEST(AnalyticsBridges, PayloadJsonTextKeepsOrderAndEscapes) {
  EXPECT_EQ(analytics::DataJson({}), "{}");
  // Pairs keep the order they were given in, b before a, and are not sorted by key.
  EXPECT_EQ(analytics::DataJson({{"b", "2"}, {"a", "1"}}), R"({"b":"2", "a":"1"})");
  EXPECT_EQ(analytics::DataJson({{"q\"\\", std::string("\t\x01\x1f", 3)}}), R"({"q\"\\":"\t\u0001\u001f"})");
}

TEST(AnalyticsBridges, FacadeBuildsOnFirstUseAndReportsAResumeAsAStart) {
  analytics::NativeBridge::Select(analytics::NativeKind::Mock);
  analytics::NativeBridge::SetDebugMode(true);
  enginetest::LogCapture log;
  analytics::NativeBridge::PauseApp();
  // The facade forwards a resume as StartApp, so the bridge sees no separate resume call.
  analytics::NativeBridge::ResumeApp();
  EXPECT_EQ(log.Of(engine::LogType::Log), (std::vector<std::string>{"Tallimo: Call Mock. PauseApp", "Tallimo: Call Mock. StartApp"}));
  analytics::NativeBridge::Select(analytics::NativeKind::iOS);  // another kind: a fresh implementation
  // Debug mode belongs to the bridge object, so it does not carry over to the new one.
  EXPECT_FALSE(analytics::NativeBridge::nativeBridge().DebugMode);
  // The selection is static, so Mock is put back for the tests that follow.
  analytics::NativeBridge::Select(analytics::NativeKind::Mock);
}

}  // namespace
