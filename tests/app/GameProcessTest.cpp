// The real binary, run headless as a user or a CI job would.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <thread>

#include <rapidjson/document.h>

#include "app/Dump.h"
#include "engine/core/Prefs.h"
#include "engine/ScratchFolder.h"

// Handed to posix_spawn as it is, so the game inherits the whole environment of the test process.
extern char** environ;

namespace {

using enginetest::ScratchFolder;

// A code of -1 means the game was never started: a real run gives 0 to 255 for an exit, or 128
// plus the signal number.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// Splits at newlines without adding an empty line for the final one: "a\n\nb\n" gives "a", "" and
// "b", and empty text gives no lines. That lets a test count printed lines by the size of the
// result.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return lines;
}

// Starts the game in `workDir` with stdout and stderr going to files there; 0 when it cannot start.
pid_t StartGame(const ScratchFolder& workDir, std::vector<std::string> args) {
  // This insert has to come before the pointers are taken below, because it moves the strings and
  // would leave earlier pointers dangling.
  args.insert(args.begin(), ISOPAINT_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null entry.
  argv.push_back(nullptr);
  const std::string outFile = (workDir / "stdout.txt").string(), errFile = (workDir / "stderr.txt").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they were added. O_TRUNC empties what an earlier run in the same
  // folder left, so a test that starts the game several times reads only the latest output.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Makes relative paths used by the game, such as the target of a script's dump command, resolve
  // inside the scratch folder instead of wherever the tests were launched.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.Path().c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ISOPAINT_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // ADD_FAILURE marks the test as failed but does not leave the function, so the caller still gets
  // 0, which WaitForGame turns into an Outcome with code -1.
  if (spawned != 0) ADD_FAILURE() << "cannot start " << ISOPAINT_BINARY;
  return spawned == 0 ? pid : 0;
}

// Blocks until the game has ended and only then reads the two output files, so they are complete.
// It also reaps the process, so a pid from StartGame should be passed here once.
Outcome WaitForGame(const ScratchFolder& workDir, pid_t pid) {
  Outcome outcome;
  // waitpid with a pid of 0 would wait for any child in the process group, not report a failed
  // start.
  if (pid == 0) return outcome;
  int status = 0;
  waitpid(pid, &status, 0);
  // Follows the shell's convention for a process ended by a signal: SIGKILL is 9, so it gives 137.
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = ScratchFolder::Read(workDir / "stdout.txt");
  outcome.err = ScratchFolder::Read(workDir / "stderr.txt");
  return outcome;
}

Outcome RunGame(const ScratchFolder& workDir, std::vector<std::string> args) {
  return WaitForGame(workDir, StartGame(workDir, std::move(args)));
}

// A headless run of `script` with its data folder in `work`/data.
Outcome Play(const ScratchFolder& work, const std::string& script, std::vector<std::string> extra = {}) {
  const auto file = work.Write("play.script", script);
  std::vector<std::string> args = {"--headless", "--data-dir", (work / "data").string(), "--script", file.string()};
  // Extras go last, and the parser lets a later flag override an earlier one, so a test can also
  // replace the data folder set above.
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(work, args);
}

TEST(GameProcess, BadCommandLineExitsTwoWithOneLine) {
  ScratchFolder work;
  struct Case { std::vector<std::string> args; std::string line; };
  const Case cases[] = {
      {{"--bogus"}, "isopaint: unknown option \"--bogus\" (see --help)"},
      {{"--headless", "--frames", "ten"}, "isopaint: --frames expects a non-negative integer, got \"ten\""},
  };
  for (const auto& c : cases) {
    const Outcome o = RunGame(work, c.args);
    EXPECT_EQ(o.code, 2);
    // The whole of stderr is compared, so a second line or a stray log message fails the test too.
    EXPECT_EQ(o.err, c.line + "\n");
    EXPECT_EQ(o.out, "");
  }
}

TEST(GameProcess, HelpAndVersionPrintOnStdout) {
  ScratchFolder work;
  const Outcome version = RunGame(work, {"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "isopaint " ISOPAINT_VERSION "\n");
  const Outcome help = RunGame(work, {"--help"});
  EXPECT_EQ(help.code, 0);
  // rfind with position 0 can match only at the very start, which makes this a "starts with"
  // check.
  EXPECT_EQ(help.out.rfind("usage: isopaint", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST(GameProcess, FailedExpectExitsOneNamingPathExpectedAndActual) {
  ScratchFolder work;
  const Outcome o = Play(work, "frames 2\nexpect frame 7\nexpect frame 2\nquit\n", {"--log-level", "off"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "script " + (work / "play.script").string() + ":2: expect failed: frame: expected 7, got 2\n");
}

TEST(GameProcess, BadScriptLineFailsBeforeAnyFrame) {
  ScratchFolder work;
  const Outcome o = Play(work, "dump\nframes 1\n\nframes many\n", {"--log-level", "off"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "script " + (work / "play.script").string() +
                       ":4: frames: N must be an integer from 0 to 2147483647, got \"many\"\n");
  EXPECT_EQ(o.out, "") << "the dump on line 1 must not have run";
}

TEST(GameProcess, QuitExitsZeroAndStopsTheScript) {
  ScratchFolder work;
  const Outcome o = Play(work, "frames 1\ndump\nquit\ndump\n", {"--log-level", "off"});
  EXPECT_EQ(o.code, 0) << o.err;
  // A dump prints one line, so a second line would mean that the script went on after quit.
  EXPECT_EQ(Lines(o.out).size(), 1u) << o.out;
}

TEST(GameProcess, DumpToAFileLandsInTheWorkingFolder) {
  ScratchFolder work;
  // Four frames of 0.25 s make exactly 1 s, and 0.25 has no rounding error in binary, so the
  // dumped time can be compared with a plain "1".
  const Outcome o = Play(work, "frames 4\ndump state.json\nquit\n", {"--log-level", "off", "--fixed-dt", "0.25"});
  ASSERT_EQ(o.code, 0) << o.err;
  rapidjson::Document doc;
  doc.Parse(ScratchFolder::Read(work / "state.json").c_str());
  ASSERT_FALSE(doc.HasParseError());
  EXPECT_EQ(app::JsonText(*app::FindJsonPath(doc, "frame")), "4");
  EXPECT_TRUE(app::JsonMatches(*app::FindJsonPath(doc, "time"), "1"));
}

// Prefs on disk are what the game reads, across runs; both runs append to the same log file.
TEST(GameProcess, PrefsAndLogPersistInTheDataFolder) {
  ScratchFolder work;
  {
    // The inner scope ends before the first run opens the same folder. There is no explicit save
    // here, so the values have to be on disk by then.
    auto prefs = engine::OpenPrefs((work / "data").string());
    prefs->SetInt("firstStart", 1);
    // -6.5 is exact as a float, so it reads back and prints as -6.5 without extra digits.
    prefs->SetFloat("musicVolume", -6.5f);
  }
  std::string dumps[2];
  for (auto& dump : dumps) {
    const Outcome o = Play(work, "frames 1\ndump\nexpect prefs.firstStart 1\nexpect prefs.musicVolume -6.5\nquit\n",
                           {"--log-level", "off"});
    ASSERT_EQ(o.code, 0) << o.err;
    rapidjson::Document doc;
    doc.Parse(o.out.c_str());
    ASSERT_FALSE(doc.HasParseError()) << o.out;
    dump = app::ToJson(doc["prefs"]);
  }
  EXPECT_EQ(dumps[0], R"({"firstStart":1,"musicVolume":-6.5})");
  // Equal dumps show that the first run neither lost nor added a pref.
  EXPECT_EQ(dumps[1], dumps[0]);

  // Both runs had the log level off, which silences stderr but still leaves the start line in this
  // file.
  const std::string log = ScratchFolder::Read(work / "data" / "isopaint.log");
  std::size_t starts = 0;
  for (const auto& line : Lines(log))
    if (line.find("[log] isopaint " ISOPAINT_VERSION ": data ") != std::string::npos) ++starts;
  EXPECT_EQ(starts, 2u) << log;
}

// An endless headless run (no script, no limits) still ends cleanly on SIGTERM: the quit
// notification runs and the exit code is 0.
TEST(GameProcess, StopSignalQuitsCleanly) {
  ScratchFolder work;
  const auto log = work / "data" / "isopaint.log";
  const pid_t pid = StartGame(work, {"--headless", "--data-dir", (work / "data").string(), "--log-level", "off"});
  // This has to stop the test before the kill below: signalling pid 0 would reach the whole
  // process group, the test included.
  ASSERT_NE(pid, 0);
  // Up to 10 s for the first log line, so the signal arrives once the frame loop is running.
  for (int i = 0; i < 1000 && ScratchFolder::Read(log).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(pid, SIGTERM);
  const Outcome o = WaitForGame(work, pid);
  // Had SIGTERM's default action ended the process, the code would be 128 + 15 = 143.
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(ScratchFolder::Read(log).find("stop signal: quitting"), std::string::npos) << ScratchFolder::Read(log);
}

// A level left half-painted by a crash (SIGKILL: no quit notification, nothing saved at exit) opens
// again with its drawing and its undo history: every stroke was written when it ended.
TEST(GameProcess, AKilledGameResumesTheLevelWithItsUndoHistory) {
  ScratchFolder work;
  // The script dumps to this file after its last stroke and undo, so its existence tells the test
  // that the painting is done. The long wait that follows keeps the game alive until it is killed.
  const auto ready = work / "painted.json";
  const auto first = work.Write("paint.script",
                                "pref tutorialComplete 1\nframes 40\nclick Canvas/Pages/Content/Page0/Item1\nframes 45\n"
                                "tapcell 4 5\ntapcell 4 6\nclick Canvas/Shades/LeftButton\ntapcell 5 5\n"
                                "click Canvas/Tools/UndoButton\ndump " + ready.string() + "\nwait 600\n");
  const pid_t pid = StartGame(work, {"--headless", "--data-dir", (work / "data").string(), "--script", first.string()});
  ASSERT_NE(pid, 0);
  // Waits up to 30 s, as 3000 polls of 10 ms. Only the file's existence matters, since its content
  // is never read.
  for (int i = 0; i < 3000 && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(ready)) << ScratchFolder::Read(work / "stderr.txt");
  ::kill(pid, SIGKILL);
  // 137 proves that the game was still running when the signal came, so no orderly exit could have
  // saved anything.
  EXPECT_EQ(WaitForGame(work, pid).code, 128 + SIGKILL);

  // The first run made three strokes and undid one, hence 3 steps with 2 applied and 2 cells
  // painted. Redo brings back the third, and three undos then empty the grid, which shows that the
  // steps themselves were kept and not just the final picture.
  const Outcome again = Play(work, "frames 40\nclick Canvas/Pages/Content/Page0/Item1\nframes 45\n"
                                   "expect grid.painted 2\nexpect history.steps 3\nexpect history.applied 2\n"
                                   "click Canvas/Tools/RedoButton\nexpect grid.painted 3\n"
                                   "click Canvas/Tools/UndoButton\nclick Canvas/Tools/UndoButton\nclick Canvas/Tools/UndoButton\n"
                                   "expect grid.painted 0\nexpect history.canUndo false\nquit\n");
  EXPECT_EQ(again.code, 0) << again.err;
}

}  // namespace
