// The console in the real game, headless: switched on by the project file, hidden and shown again
// with the back-quote key, an error line drawn red in a screenshot; and the loader's debug menu
// switched on by the project file, its main page drawn at its rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/Runtime.h"
#include "config/CustomQualitySetup.h"
#include "config/QvParseJsonConfig.h"
#include "engine/ScratchFolder.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "logging/QvLoggerConsole.h"
#include "shell/CustomResourcesManager.h"

namespace {

namespace fs = std::filesystem;

std::string Shipped(const char* name) {
  std::ifstream in(fs::path(ISOPAINT_SOURCE_ASSETS) / "data" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// These services hold process-wide state, and the tests may share one process. Play calls this
// before and after a run, so neither test sees what the other switched on.
void ResetServices() {
  config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
  shell::CustomResourcesManager::ResetProcessState();
  logging::QvLoggerConsole::ResetProcessState();
  config::CustomQualitySetup::ResetProcessState();
  engine::ResetQualityState();
}

// The shipped assets with the project file's `key` set to `value`; runs `script` and returns the
// exit code.
int Play(enginetest::ScratchFolder& work, const std::string& key, const std::string& value, const std::string& script,
         std::string& out) {
  ResetServices();
  fs::create_directories(work / "assets");
  for (const char* room : {"resources", "scenes"})
    fs::create_directory_symlink(fs::path(ISOPAINT_SOURCE_ASSETS) / room, work / ("assets/" + std::string(room)));
  std::string project = Shipped("qv_project.txt");
  // The pattern takes the value up to the next comma or line end, so `"custom_code_debug": false,`
  // becomes `"custom_code_debug": true,` with its comma kept. The value goes in as raw JSON, which
  // is why a string must bring its own quotes. A key that is absent from the file leaves the text
  // unchanged.
  project = std::regex_replace(project, std::regex("\"" + key + "\": [^,\\n]*"), "\"" + key + "\": " + value);
  work.Write("assets/data/qv_project.txt", project);
  work.Write("assets/data/qv_builds.txt", Shipped("qv_builds.txt"));
  app::Options options;
  options.headless = true;
  options.dataDir = (work / "data").string();
  options.assetsDir = (work / "assets").string();
  options.logLevel = engine::LogLevel::Off;
  options.script = work.Write("play.script", script).string();
  std::ostringstream o, e;
  int code = 0;
  {
    // The inner block destroys the runtime before the streams are read and the services are reset.
    app::Runtime runtime(options, o, e);
    code = runtime.Start();
    if (code == 0) code = runtime.Loop();
  }
  // Standard output and error text are joined, so a test can search the dump and show the failure
  // messages from one string.
  out = o.str() + e.str();
  ResetServices();
  return code;
}

TEST(ConsolePlay, TheBackQuoteKeyShowsTheConsoleAndErrorLinesAreRed) {
  enginetest::ScratchFolder work;
  const std::string shot = (work / "console.png").string();
  std::string out;
  // The first back-quote hides the console and the second shows it again, so "hidden line" is
  // logged exactly while it is hidden. The long rows of E and W are there to give enough coloured
  // pixels to count in the screenshot.
  const int code = Play(work, "enable_qvlogger_console", "\"True\"",
                        "frames 3\n"
                        "expect console.enableConsole true\n"
                        "expect console.visible true\n"
                        "key backquote\n"
                        "expect console.visible false\n"
                        "log error \"hidden line\"\n"
                        "key backquote\n"
                        "expect console.visible true\n"
                        "log error \"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\"\n"
                        "log warning \"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\"\n"
                        "frames 2\n"
                        "screenshot " + shot + "\n"
                        "frames 1\n"
                        "dump\n"
                        "quit\n",
                        out);
  ASSERT_EQ(code, 0) << out;
  EXPECT_EQ(out.find(R"("message":"hidden line")"), std::string::npos) << "collected while hidden";
  // Searched as literal JSON text, so the order of the members and the empty timestamp count too.
  EXPECT_NE(out.find(R"({"timestamp":"","message":"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE","type":"error","count":1})"),
            std::string::npos)
      << out;
  std::string error;
  const auto image = engine::LoadPng(shot, &error);
  // Stops here when the picture could not be read, because the loops below dereference it.
  ASSERT_TRUE(image) << error;
  int red = 0, yellow = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const auto c = image->Pixel(x, y);
      // Each comparison adds 0 or 1. The limits are loose enough for blended glyph edges, and
      // green tells the two colours apart: (255, 60, 60) counts as red, (255, 230, 60) only as
      // yellow.
      red += c.R8() > 220 && c.G8() < 90 && c.B8() < 90;
      yellow += c.R8() > 220 && c.G8() > 200 && c.B8() < 90;
    }
  // Asking for more than 150 pixels keeps a few stray red dots elsewhere in the picture from
  // passing.
  EXPECT_GT(red, 150) << "the error line is drawn red";
  EXPECT_GT(yellow, 150) << "the warning line is drawn yellow";
}

TEST(ConsolePlay, TheDebugMenusMainPageIsDrawnAtItsRectangle) {
  enginetest::ScratchFolder work;
  const std::string shot = (work / "menu.png").string();
  std::string out;
  // The screenshot is taken before the tap, so it shows the main page; the tap then proves that
  // the drawn buttons also react. The value is a bare true here, not a quoted string as for the
  // console.
  const int code = Play(work, "custom_code_debug", "true",
                        "frames 3\n"
                        "expect plugins.debugMenu true\n"
                        "expect plugins.debugMenuState Main\n"
                        "screenshot " + shot + "\n"
                        "tap 700 400\n"  // the first button of the row below the caption
                        "frames 2\n"
                        "expect plugins.debugMenuState Tallimo\n"
                        "quit\n",
                        out);
  ASSERT_EQ(code, 0) << out;
  std::string error;
  const auto image = engine::LoadPng(shot, &error);
  ASSERT_TRUE(image) << error;
  // The box covers the right half of the top (x 540..1080, y 0..1200 on the canvas).
  const float sx = float(image->width) / 1080, sy = float(image->height) / 1920;
  // Scales a canvas point near the lower right corner of the box to picture pixels. In a 540 x 960
  // picture both factors are 0.5, so the pixel read is (500, 550).
  const auto inside = image->Pixel(int(1000 * sx), int(1100 * sy));
  // Each channel may be off by 12, so red 0x20, which is 32, passes from 20 to 44.
  EXPECT_NEAR(inside.R8(), 0x20, 12);
  EXPECT_NEAR(inside.G8(), 0x24, 12);
  EXPECT_NEAR(inside.B8(), 0x2C, 12);
}

}  // namespace
