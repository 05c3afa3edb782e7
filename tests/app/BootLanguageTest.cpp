// The language is chosen from the device at every start, also when the configuration files answer
// only after the boot scene is gone (a URL folder is read through web requests over several frames).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Runtime.h"
#include "config/WebParseJsonConfig.h"
#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(BootLanguage, IsTheDevicesEvenWhenTheConfigurationArrivesAfterTheBootScene) {
  enginetest::ScratchFolder work;
  // The packaged files, read by URL as from a server.
  config::ConfigsParser::WebParseJsonConfig::dataFolder = "file://" + (fs::path(ISOPAINT_SOURCE_ASSETS) / "data").string();

  app::Options options;
  options.headless = true;
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.language = "ru";
  options.script = work.Write("boot.script",
                              "frames 30\n"
                              "expect scene.name scene\n"
                              "expect words.language RU\n"
                              "quit\n")
                       .string();
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  ASSERT_EQ(runtime.Start(), 0) << err.str();
  EXPECT_EQ(runtime.Loop(), 0) << err.str();
  EXPECT_EQ(err.str().find("WordsSelectLanguage"), std::string::npos) << err.str();
}

}  // namespace
