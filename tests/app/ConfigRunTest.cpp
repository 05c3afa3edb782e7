// The game started on configuration files from disk, from a loopback server, and broken: the same
// stores either way, and a faulty file ends the run with a failure status and one error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ConfigDump.h"
#include "app/Dump.h"
#include "app/Runtime.h"
#include "config/QvParseJsonConfig.h"
#include "engine/LocalHttpServer.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using config::QvConfigsParser::QvParseJsonConfig;

std::string Shipped(const char* name) {
  std::ifstream in(fs::path(ISOPAINT_SOURCE_ASSETS) / "data" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What one run leaves behind. `code` is the status of Start when that fails, otherwise that of
// Loop.
struct RunResult {
  int code = -1;
  std::string config;  // the "config" dump member after the run
  std::vector<std::string> errors;
};

// A short headless run with the parser's data folder set to `folder` (empty: the packaged one).
RunResult RunGameOn(const std::string& folder, const std::string& assets = ISOPAINT_SOURCE_ASSETS) {
  // The parser keeps its state in statics, so what an earlier run loaded would show up in this
  // one. The folder is set after the reset and before the runtime starts.
  QvParseJsonConfig::ResetProcessState();
  QvParseJsonConfig::dataFolder = folder;
  enginetest::ScratchFolder work;
  // Created before the runtime, so errors logged during startup are caught as well.
  enginetest::LogCapture log;
  app::Options options;
  options.headless = true;
  options.dataDir = work.Path().string();
  options.assetsDir = assets;
  options.frames = 30;
  options.logLevel = engine::LogLevel::Off;
  RunResult result;
  {
    std::ostringstream out, err;
    app::Runtime runtime(options, out, err);
    result.code = runtime.Start();
    if (result.code == 0) result.code = runtime.Loop();
  }
  rapidjson::Document doc;
  // The dump takes no runtime, it reads the stores that outlive it. It must therefore come before
  // the second reset below, which clears them for the next run.
  app::FillConfigDump(doc, doc.GetAllocator());
  result.config = app::ToJson(doc);
  for (const auto& line : log.Lines())
    if (line.type == engine::LogType::Error) result.errors.push_back(line.text);
  QvParseJsonConfig::ResetProcessState();
  return result;
}

TEST(ConfigRun, ALoopbackServerGivesTheSameStoresAsTheDiskAndA404FailsTheRun) {
  const RunResult disk = RunGameOn("");
  ASSERT_EQ(disk.code, 0);
  // Makes sure the baseline holds a loaded configuration; two equally empty dumps would pass the
  // comparison further down.
  EXPECT_NE(disk.config.find(R"("isInit":true)"), std::string::npos) << disk.config;

  const std::string project = Shipped("qv_project.txt"), build = Shipped("qv_builds.txt");
  // The handler reads this flag by reference, so setting it later turns the same server and
  // address from serving both files to answering 404.
  bool missing = false;
  enginetest::LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (!missing && path == "/data/qv_project.txt") return enginetest::LocalHttpServer::Response(200, project);
    if (!missing && path == "/data/qv_builds.txt") return enginetest::LocalHttpServer::Response(200, build);
    return enginetest::LocalHttpServer::Response(404, "not here");
  });
  ASSERT_TRUE(server.running());
  const RunResult served = RunGameOn(server.Url("/data"));
  EXPECT_EQ(served.code, 0);
  EXPECT_EQ(served.config, disk.config);

  missing = true;
  const RunResult absent = RunGameOn(server.Url("/data"));
  EXPECT_EQ(absent.code, app::kExitFailed);
  // Has to stop the test when the list is empty, since the next line reads its first element.
  ASSERT_FALSE(absent.errors.empty());
  EXPECT_EQ(absent.errors[0], "QvConfigParser: File reading error! Message: HTTP status 404");
  EXPECT_NE(absent.config.find(R"("failed":true)"), std::string::npos);
}

TEST(ConfigRun, ABrokenInstalledFileExitsNonZeroWithOneLine) {
  enginetest::ScratchFolder assets;
  // Links the shipped folders next to a data folder written here, so the builds file is the only
  // content that differs from the shipped assets used.
  for (const char* room : {"resources", "scenes"})
    fs::create_directory_symlink(fs::path(ISOPAINT_SOURCE_ASSETS) / room, assets / room);
  assets.Write("data/qv_project.txt", Shipped("qv_project.txt"));
  // The single entry has no has_banner field, and that is the field the expected error names.
  assets.Write("data/qv_builds.txt", R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "p",
      "language": [], "build_type": "release"}]})");
  const RunResult broken = RunGameOn("", assets.Path().string());
  EXPECT_EQ(broken.code, app::kExitFailed);
  // Keeps only the parser's own lines, since other parts may log errors too. Comparing the whole
  // list then fails on a second parser line as well as on a missing one.
  const std::vector<std::string> qvErrors = [&] {
    std::vector<std::string> out;
    for (const auto& e : broken.errors)
      if (e.starts_with("QvConfigParser: ")) out.push_back(e);
    return out;
  }();
  EXPECT_EQ(qvErrors, std::vector<std::string>{"QvConfigParser: qv_builds.txt: build_params: has_banner field parsing failed!"});
}

}  // namespace
