// `isopaint level show|check|render` on good and bad level files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelCommand.h"
#include "engine/ScratchFolder.h"
#include "puzzle/LevelTool.h"

namespace {

// The trailing slash lets the tests append a bare file name. `check` prints each path just as it
// was given, so the same joined string also serves in the expected output.
const std::string kLevels = std::string(ISOPAINT_SOURCE_ASSETS) + "/resources/Levels/";

struct ToolRun {
  int code = 0;
  std::string out, err;
};

// Runs the tool inside the test process with two string streams, so exit code, output and errors
// can be compared separately. Leaving `root` out stands for a run without an assets folder, and
// "no assets here" is then the text expected on the error stream when a level number has to be
// looked up.
ToolRun Level(const std::vector<std::string>& args, std::optional<std::filesystem::path> root = std::nullopt) {
  std::ostringstream out, err;
  const int code = puzzle::RunLevelTool(args, {std::move(root), "no assets here", out, err});
  return {code, out.str(), err.str()};
}

}  // namespace

// The input has its members in varying order, an upper-case "R" and a "?" face. The output has the
// fixed order i, j, d, f, a lower-case "r" and "t" in place of "?". The comparison is on raw text
// because the printed object repeats the key "item", which many JSON parsers would collapse into
// one.
TEST(LevelShow, PrintsTheFigureAsLoadReadsIt) {
  enginetest::ScratchFolder folder;
  const auto file = folder.Write("pretty.json", "[ {\"f\":\"t\", \"d\":\"l\", \"j\":0, \"i\":0},\n"
                                                "  {\"i\":0,\"j\":1,\"d\":\"R\",\"f\":\"?\"} ]");
  const ToolRun run = Level({"show", file.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "{\"item\":{\"i\":0,\"j\":0,\"d\":\"l\",\"f\":\"t\"},\"item\":{\"i\":0,\"j\":1,\"d\":\"r\",\"f\":\"t\"}}\n");
  EXPECT_EQ(run.err, "");

  // An empty file is no error for `show`: it prints null.
  const auto empty = folder.Write("empty.json", "");
  EXPECT_EQ(Level({"show", empty.string()}).out, "null\n");
}

// The root passed here is the `resources` folder itself. Finding the folder from the user's
// options is the job of `app::RunLevelCommand`, tested further down.
TEST(LevelShow, NumberNamesTheLevelResource) {
  const ToolRun run = Level({"show", "1"}, std::filesystem::path(ISOPAINT_SOURCE_ASSETS) / "resources");
  EXPECT_EQ(run.code, 0) << run.err;
  // With start position 0, `rfind` can match only at the very beginning, so this is a "starts
  // with" test and leaves the rest of the level free to change.
  EXPECT_EQ(run.out.rfind("{\"item\":{\"i\":0,\"j\":0,\"d\":\"l\",\"f\":\"t\"}", 0), 0u) << run.out;

  const ToolRun missing = Level({"show", "999"}, std::filesystem::path(ISOPAINT_SOURCE_ASSETS) / "resources");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("Levels/999"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out, "");

  // A number cannot be turned into a path without a root, so the caller's reason comes back as the
  // error.
  const ToolRun noRoot = Level({"show", "1"});
  EXPECT_EQ(noRoot.code, 1);
  EXPECT_NE(noRoot.err.find("no assets here"), std::string::npos) << noRoot.err;
}

// On failure stdout stays empty, so whoever pipes the figure onwards gets no half-printed one.
TEST(LevelShow, MalformedOrMissingFileFailsOnStderr) {
  enginetest::ScratchFolder folder;
  const auto bad = folder.Write("bad.json", R"([{"i":0,"j":0,"d":"l"}])");
  const ToolRun run = Level({"show", bad.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("bad.json is malformed: entry 0 has no member \"f\""), std::string::npos) << run.err;

  const ToolRun missing = Level({"show", (folder / "nothing.json").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

// One bad entry or file does not stop the run. Entry 1 has two faults and gets two lines, and the
// missing file is still reached after the faulty one.
TEST(LevelCheck, ReportsEveryFaultyEntryAndOkFiles) {
  enginetest::ScratchFolder folder;
  const auto bad = folder.Write("bad.json", R"([{"i":0,"j":0,"d":"l","f":"t"},{"i":0,"j":1,"d":"l","f":"x"},)"
                                            R"({"i":1,"j":0,"d":"r"}])");
  const std::string good = kLevels + "1.json";
  const ToolRun run = Level({"check", good, bad.string(), (folder / "gone.json").string()});
  EXPECT_EQ(run.code, 1);
  const std::string b = bad.string();
  // The lines follow the order of the arguments and, within a file, the order of the entries, with
  // the fault of the whole figure last. The largest i and j are both 1, which makes a 2x2
  // rectangle of 4 cells against 3 entries. Unlike `show`, `check` reports a missing file on
  // stdout, as one of its results.
  EXPECT_EQ(run.out, good + ": ok\n" +
                         b + ": entry 1: unknown \"f\" \"x\" (\"t\", \"l\", \"r\" or \"c\")\n" +
                         b + ": entry 1: \"d\" is \"l\" but the grid's alternation needs \"r\" here\n" +
                         b + ": entry 2: no member \"f\"\n" +
                         b + ": 3 entries do not fill a 2x2 rectangle (4 entries)\n" +
                         (folder / "gone.json").string() + ": no such file\n");
}

TEST(LevelCheck, ShippedLevelsPassThroughTheCommand) {
  const ToolRun run = Level({"check", kLevels + "1.json", kLevels + "2.json", kLevels + "3.json"});
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, kLevels + "1.json: ok\n" + kLevels + "2.json: ok\n" + kLevels + "3.json: ok\n");
}

TEST(LevelCommandLine, BadUsageIsRefusedWithCodeTwo) {
  // In turn: no subcommand, too few and too many arguments for `show`, no file for `check`, and an
  // unknown subcommand. Code 2 keeps these apart from code 1, which means that a level is faulty
  // or missing.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"show"}, {"show", "a", "b"}, {"check"}, {"paint"}}) {
    const ToolRun run = Level(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("usage: isopaint level show"), std::string::npos) << run.err;
  }
}

// The usage says how levels are numbered, and `level show 0` answers in the same words.
TEST(LevelCommandLine, UsageAndShowAgreeThatLevelsAreNumberedFromOne) {
  // Usage that was asked for goes to stdout; after a mistake it goes to stderr.
  EXPECT_NE(Level({"help"}).out.find("NUMBER is a level's number as on the menu, from 1"), std::string::npos);
  // 0 can never be a level number, so it counts as bad usage with code 2, while the well-formed
  // but absent 999 above gives code 1.
  const ToolRun zero = Level({"show", "0"});
  EXPECT_EQ(zero.code, 2);
  EXPECT_NE(zero.err.find("isopaint level show: 0: levels are numbered from 1"), std::string::npos) << zero.err;
}

TEST(LevelCommandLine, AppEntryResolvesTheAssetsFolderFromOptions) {
  enginetest::ScratchFolder folder;
  // The file lies under `resources/Levels`, but `assetsDir` names the folder above `resources`, so
  // the command passes only if it adds that part itself.
  folder.Write("resources/Levels/3.json", R"([{"i":0,"j":0,"d":"r","f":"l"}])");
  app::Options options;
  options.assetsDir = folder.Path().string();
  // This entry point takes no streams and writes to the real stdout. The capture ends before the
  // checks, since gtest's own failure messages would otherwise be swallowed by it.
  testing::internal::CaptureStdout();
  const int code = app::RunLevelCommand({"show", "3"}, options);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "{\"item\":{\"i\":0,\"j\":0,\"d\":\"r\",\"f\":\"l\"}}\n");
}

namespace {

// Runs the real binary; returns its exit code and what it printed on stdout.
std::pair<int, std::string> RunBinary(const std::string& args) {
  std::string out;
  // The command goes through a shell, so paths with spaces would be split. `popen` reads stdout
  // alone, and the redirection keeps the binary's error text out of the test log.
  FILE* pipe = ::popen((std::string(ISOPAINT_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return {-1, out};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // `pclose` gives a wait status, not an exit code, so it has to be unpacked. A binary killed by a
  // signal yields -1, the same as a pipe that could not be opened, and matches none of the
  // expected codes.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace

// Checks what the in-process tests cannot: that the tool's return code really becomes the exit
// code of the process.
TEST(LevelCheck, BinaryExitsOneOnEachBadFixtureAndZeroOnTheShippedLevels) {
  const auto [good, goodOut] = RunBinary("level check " + kLevels + "1.json " + kLevels + "2.json " + kLevels + "3.json");
  EXPECT_EQ(good, 0) << goodOut;
  const std::string fixtures = std::string(ISOPAINT_TEST_DIR) + "/puzzle/fixtures/";
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"unordered.json", ": entry 0: at i=0 j=1, row-major order from 0,0 over 1x2 needs i=0 j=0"},
      {"not_alternating.json", ": entry 2: \"d\" is \"l\" but the grid's alternation needs \"r\" here"},
      {"unknown_codes.json", ": entry 1: unknown \"f\" \"top\""},
      {"too_wide.json", ": the figure is 1x11 (lines x columns), larger than the 10x10 grid"},
  };
  for (const auto& [file, want] : bad) {
    SCOPED_TRACE(file);
    const auto [code, out] = RunBinary("level check " + fixtures + file);
    EXPECT_EQ(code, 1);
    // Searches for the line instead of comparing the whole output, so a fixture may have further
    // faults without breaking the test.
    EXPECT_NE(out.find(fixtures + file + want), std::string::npos) << out;
  }
  // The good file is still reported as ok, but one bad file is enough to make the exit code 1.
  const auto [mixed, mixedOut] = RunBinary("level check " + kLevels + "1.json " + fixtures + "unordered.json");
  EXPECT_EQ(mixed, 1);
  EXPECT_NE(mixedOut.find(kLevels + "1.json: ok"), std::string::npos) << mixedOut;
}
