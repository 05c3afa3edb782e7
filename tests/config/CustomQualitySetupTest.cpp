/*
 * Checks how a quality preset is chosen from the device memory and applied to the renderer's
 * quality level and texture limit. Choose is first called directly with lists of presets, then
 * reached through the component, which takes the presets from the project file, and last through a
 * whole headless game run. The settings, the memory override and the parsed configuration are
 * process-wide, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Options.h"
#include "app/Runtime.h"
#include "config/CustomQualitySetup.h"
#include "config/QvParseJsonConfig.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "logging/QvLoggerConsole.h"
#include "shell/CustomResourcesManager.h"

namespace {

using config::CustomQualitySetup;
using P = CustomQualitySetup::CustomQualitySetting;

class QualityTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    engine::ResetQualityState();
    CustomQualitySetup::ResetProcessState();
    config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
  }
};

// Presets are sorted by ram and the first with ram above the memory wins: for 3000 that skips 1024
// and 2048 and takes 4096 at position 2. Equal is not above, so 2048 also leads to 4096. With none
// above, the last preset applies and the position equals the list's size, so it must not be used
// as an index unchecked.
TEST_F(QualityTest, ThePresetIsTheFirstWhoseRamExceedsTheMemory) {
  struct Case {
    const char* name;
    std::vector<P> presets;
    std::int64_t memory;
    bool customMode;
    std::size_t position;
    int level, limit;
  };
  // The values are ram in megabytes, quality level and texture limit.
  const std::vector<P> three{{1024, 0, 2}, {2048, 1, 1}, {4096, 2, 0}};
  // In the unordered case the list becomes 1024, 2048, 4096, so 1500 picks 2048 at position 1.
  // Presets with equal ram keep their order, so the first of the two gives level 0 and limit 3.
  const Case cases[] = {
      {"below all", three, 512, false, 0, 0, 2},
      {"between", three, 3000, false, 2, 2, 0},
      {"equal does not match", three, 2048, false, 2, 2, 0},
      {"above all: the last, position one past", three, 5000, false, 3, 2, 0},
      {"out of order", {{4096, 2, 0}, {1024, 0, 2}, {2048, 1, 1}}, 1500, false, 1, 1, 1},
      {"equal ram: file order", {{2048, 0, 3}, {2048, 2, 1}}, 1000, false, 0, 0, 3},
      {"custom mode keeps the texture limit", three, 512, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Choose sorts the list it is given, and the cases are const, so it gets a copy.
    auto presets = c.presets;
    const auto choice = CustomQualitySetup::Choose(presets, c.memory, c.customMode);
    EXPECT_EQ(choice.position, c.position);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), c.limit);
    EXPECT_TRUE(std::is_sorted(presets.begin(), presets.end(), [](auto& a, auto& b) { return a.ram < b.ram; }));
  }
}

// The level 7 becomes 2 and the limit -2 becomes 0, with one warning for each. The preset itself
// is valid for selection, since 8192 is above 100.
TEST_F(QualityTest, ValuesOutsideTheRenderersRangesAreClampedWithAWarning) {
  enginetest::LogCapture log;
  std::vector<P> presets{{8192, 7, -2}};
  CustomQualitySetup::Choose(presets, 100, false);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
  EXPECT_EQ(log.Of(engine::LogType::Warning),
            (std::vector<std::string>{"CustomQualitySetup: quality_level 7 is outside the renderer's levels 0..2; using 2",
                                      "CustomQualitySetup: master_texture_limit -2 is outside 0..3; using 0"}));
}

// With 3000 MB the preset for 2048 is passed over and the one for 4096 gives level 1. An empty
// list leaves the level at 2, the value it has after a reset.
TEST_F(QualityTest, TheComponentReadsTheProjectPresetsAndTheDeviceMemory) {
  struct Case { const char* presets; std::int64_t memory; const char* info; int level; };
  const Case cases[] = {
      {R"([{"ram": 4096, "quality_level": 1, "master_texture_limit": 1}, {"ram": 2048}])", 3000, "RAM: 3000 Level 1", 1},
      {"[]", 3000, "", 2},  // no presets: nothing changes, no text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presets);
    Reset();
    enginetest::ScratchFolder data;
    data.Write("qv_project.txt", std::string(R"({"project_info": {"available_languages": [], "quality_settings": )") +
                                     c.presets + R"(, "banner_method": "none", "banner_position": {"x": "left",
                                     "y": "top"}, "orientation": "p", "resolutions": []}})");
    data.Write("qv_builds.txt", R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "p",
        "language": [], "has_banner": false, "build_type": "release"}]})");
    // The folder and the memory override must be set before the engine steps, because the
    // component reads them while it runs.
    config::QvConfigsParser::QvParseJsonConfig::dataFolder = data.Path().string();
    engine::SetDeviceMemoryOverride(c.memory);
    engine::Engine engine;
    auto* setup = engine.CreateObject("CustomQualitySetup")->AddComponent<CustomQualitySetup>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(setup->testInfo, c.info);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
  }
}

// A limit of 2 halves each side twice: 8 to 4 to 2, and 4 to 2 to 1. The picture has one value
// throughout, so scaling must leave it at 200. The limit acts at load time, so loading again with
// limit 0 gives the full width.
TEST_F(QualityTest, TheTextureLimitHalvesTexturesAsTheyLoad) {
  engine::Image image{8, 4, std::vector<uint8_t>(8 * 4 * 4, 200)};
  const auto png = engine::EncodePng(image);
  ASSERT_TRUE(png);
  engine::QualitySettings::SetMasterTextureLimit(2);
  const auto texture = engine::Texture::FromPng(*png);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 1);
  EXPECT_EQ(texture->image().Pixel(0, 0).R8(), 200);
  engine::QualitySettings::SetMasterTextureLimit(0);
  EXPECT_EQ(engine::Texture::FromPng(*png)->width(), 8);
}

// This test has no fixture, so it resets the state itself: first to drop an override left by
// another test, last so that its own does not leak.
TEST(DeviceMemory, IsTheSystemsUnlessOverridden) {
  engine::ResetQualityState();
  EXPECT_GT(engine::DeviceMemoryMB(), 64);
  engine::SetDeviceMemoryOverride(1500);
  EXPECT_EQ(engine::DeviceMemoryMB(), 1500);
  engine::ResetQualityState();
}


// --device-memory reaches the quality setup of the real game and the shipped presets apply.
TEST_F(QualityTest, TheGameChoosesFromTheShippedPresetsByTheGivenMemory) {
  // The expected level and limit in the script follow from the shipped presets for 1000 MB.
  // Changing those presets means changing the script as well.
  const auto parsed = app::ParseOptions({"--headless", "--device-memory", "1000"});
  ASSERT_EQ(parsed.action, app::ParsedCommandLine::Action::Run);
  EXPECT_EQ(app::ParseOptions({"--device-memory", "0"}).action, app::ParsedCommandLine::Action::Error);
  enginetest::ScratchFolder work;
  app::Options options = parsed.options;
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.logLevel = engine::LogLevel::Off;
  options.script = work.Write("q.script",
                              "frames 2\n"
                              "expect quality.testInfo \"RAM: 1000 Level 0\"\n"
                              "expect quality.qualityLevel 0\n"
                              "expect quality.masterTextureLimit 1\n"
                              "expect plugins.objects.1 CustomQualitySetup\n"
                              "quit\n")
                       .string();
  std::ostringstream out, err;
  int code = 0;
  {
    // The inner scope destroys the runtime before the process-wide state is reset below.
    app::Runtime runtime(options, out, err);
    code = runtime.Start();
    if (code == 0) code = runtime.Loop();
  }
  EXPECT_EQ(code, 0) << out.str() << err.str();
  // The whole game also sets up state that the fixture does not reset, so it is cleared here for
  // the tests that follow.
  shell::CustomResourcesManager::ResetProcessState();
  logging::QvLoggerConsole::ResetProcessState();
}

}  // namespace
