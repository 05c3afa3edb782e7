// Both plug-in debug menus in the real game over the Java VM, opened from the loader's debug menu
// (switched on by the project file) and driven by taps on the 1080 x 1920 canvas: Back at each
// depth, buttons whose calls reach the stand-in libraries, and many openings and closings.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Canvas points: the loader's page buttons, its Exit, and the centre of a menu folder's k-th button.
constexpr const char* kTallimoPage = "tap 630 360\nframes 1\n";
constexpr const char* kQvEventsPage = "tap 810 360\nframes 1\n";
constexpr const char* kExit = "tap 990 1080\nframes 1\n";
std::string Button(int k) {
  return "tap " + std::to_string(630 + 180 * (k % 3)) + " " + std::to_string(360 + 240 * (k / 3)) + "\nframes 1\n";
}
std::string At(const std::string& menu, const std::string& position, int depth) {
  return "expect analytics." + menu + ".position \"" + position + "\"\nexpect analytics." + menu + ".depth " +
         std::to_string(depth) + "\n";
}

std::string Shipped(const char* name) {
  std::ifstream in(fs::path(ISOPAINT_SOURCE_ASSETS) / "data" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays `script` (after the menu scene is reached) with the loader's debug menu on; the exit code,
// and the last dump parsed into `dump`.
int PlayWithMenus(enginetest::ScratchFolder& work, const std::string& script, rapidjson::Document& dump, std::string& err) {
  fs::create_directories(work / "assets");
  for (const char* room : {"resources", "scenes"})
    fs::create_directory_symlink(fs::path(ISOPAINT_SOURCE_ASSETS) / room, work / ("assets/" + std::string(room)));
  work.Write("assets/data/qv_project.txt",
             std::regex_replace(Shipped("qv_project.txt"), std::regex("\"custom_code_debug\": [^,\\n]*"), "\"custom_code_debug\": true"));
  work.Write("assets/data/qv_builds.txt", Shipped("qv_builds.txt"));
  const std::string scriptFile =
      work.Write("play.script", "pref tutorialComplete 1\nframes 60\nexpect scene.name Menu\n" + script + "dump\nquit\n").string();
  std::vector<std::string> args = {ISOPAINT_BINARY, "--headless", "--size", "270x480", "--native", "jvm", "--log-level", "error", "--data-dir",
                                   (work / "data").string(), "--assets", (work / "assets").string(), "--script", scriptFile};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = (work / "out.txt").string(), errFile = (work / "err.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The Java VM's own allocations are not the game's leaks: a sanitizer build runs it without
  // leak detection, as the JNI tests do.
  // The stand-in loads a rewarded video 3 s into the run on its own; it never does here, so a play
  // that a busy machine slows down still finds none ready.
  const std::string standIn = work.Write("standin.properties", "video.readyDelayMs=600000\n").string();
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("ASAN_OPTIONS=")) asan = entry + ":detect_leaks=0";
    else if (!entry.starts_with("JAVA_TOOL_OPTIONS=")) env.push_back(entry);
  }
  env.push_back(asan);
  env.push_back("JAVA_TOOL_OPTIONS=-Disopaint.standin.properties=" + standIn);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ISOPAINT_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream o(out), e(errFile);
  std::stringstream outText, errText;
  outText << o.rdbuf();
  errText << e.rdbuf();
  err = errText.str();
  const std::string text = outText.str();
  const std::size_t brace = text.find('{');
  if (brace != std::string::npos) dump.Parse(text.c_str() + brace);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last `count` calls of a stand-in's record, each as its compact JSON text.
std::vector<std::string> LastCalls(const rapidjson::Document& dump, const char* record, std::size_t count) {
  std::vector<std::string> out;
  if (!dump.IsObject() || !dump.HasMember("native")) return out;
  const auto& calls = dump["native"][record];
  for (rapidjson::SizeType k = calls.Size() > count ? calls.Size() - rapidjson::SizeType(count) : 0; k < calls.Size(); ++k) {
    const auto& c = calls[k];
    std::string args;
    for (const auto& a : c["args"].GetArray())
      args += (args.empty() ? "" : ",") + (a.IsString() ? std::string(a.GetString()) : a.IsInt() ? std::to_string(a.GetInt()) : "?");
    out.push_back(std::string(c["method"].GetString()) + "(" + args + ")");
  }
  return out;
}

TEST(DebugMenusPlay, TheAnalyticsMenuNavigatesFiresItsEventsAndReopensAtMainAfterFiftyClosings) {
  std::string script = kTallimoPage + At("menu", "Main", 1);
  script += Button(1) + At("menu", "Generate Events", 2) + Button(0) + At("menu", "Main", 1);  // Back at depth 2
  script += Button(3) + At("menu", "Inner Events", 2) + Button(1) + At("menu", "Regular Events", 3);
  script += Button(0) + At("menu", "Inner Events", 2) + Button(0) + At("menu", "Main", 1);  // Back at depth 3, then 2
  // Custom Events: Log Timed Event, then End Timed Event of the same name.
  script += Button(2) + At("menu", "Custom Events", 2) + Button(2) + Button(3);
  script += kExit;
  for (int k = 0; k < 50; ++k) script += kTallimoPage + Button(2) + kExit;  // opened, one folder deep, closed
  script += "expect plugins.debugMenuState Main\n" + std::string(kTallimoPage) + At("menu", "Main", 1);
  enginetest::ScratchFolder work;
  rapidjson::Document dump;
  std::string err;
  ASSERT_EQ(PlayWithMenus(work, script, dump, err), 0) << err;
  EXPECT_EQ(LastCalls(dump, "analyticsCalls", 2),
            (std::vector<std::string>{"generateLogTimedEvent(TestTimedEvent,?)", "generateEndTimedEvent(TestTimedEvent)"}));
  EXPECT_EQ(std::string(dump["scene"]["name"].GetString()), "Menu");
}

TEST(DebugMenusPlay, TheAdsMenuNavigatesReachesTheLibraryAndReopensAtMainAfterFiftyClosings) {
  std::string script = kQvEventsPage + At("adsMenu", "Main", 1);
  script += Button(1) + At("adsMenu", "AD API", 2) + Button(1) + At("adsMenu", "Banner", 3);
  script += Button(1);  // Add Listener for "banner"
  script += Button(0) + At("adsMenu", "AD API", 2);  // Back in Banner
  script += Button(3) + At("adsMenu", "Rewarded", 3) + Button(3);  // Show with no rewarded video ready
  script += Button(0) + Button(0) + At("adsMenu", "Main", 1);
  script += kExit;
  for (int k = 0; k < 50; ++k) script += kQvEventsPage + Button(0) + kExit;
  script += std::string(kQvEventsPage) + At("adsMenu", "Main", 1);
  enginetest::ScratchFolder work;
  rapidjson::Document dump;
  std::string err;
  ASSERT_EQ(PlayWithMenus(work, script, dump, err), 0) << err;
  // The listener, then only the readiness question: nothing is shown.
  EXPECT_EQ(LastCalls(dump, "calls", 2), (std::vector<std::string>{"addAdListener(QvEvents,banner)", "isRewardedVideoReady()"}));
}

}  // namespace
