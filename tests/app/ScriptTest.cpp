/*
 * Checks the play-script language from text to effect: a bad line is refused with file, line and
 * reason, and a good script is played on an engine frame by frame. Parsing tests call ParseScript
 * or SplitScriptLine directly. The run tests go through Play, which parses the text, builds a
 * ScriptRunner and steps its engine for as long as the runner wants a frame. Command tables and
 * dump providers are handed in, so a test can add its own commands to a local table. The last test
 * uses the global table instead and registers the game's types first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Registration.h"
#include "app/Script.h"
#include "engine/core/Engine.h"

namespace {

using app::ScriptCommands;

// A script that must be refused and the exact error it must give. The pointers refer to string
// literals, so they stay valid for the whole run.
struct BadScript {
  const char* text;
  const char* error;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failing
// case would show as raw bytes.
void PrintTo(const BadScript& s, std::ostream* os) { *os << s.error; }

class RefusedScript : public testing::TestWithParam<BadScript> {};

// The error is compared as a whole, so the wording, the usage text and the line number are all
// fixed by these cases. A change to a message has to be made here too.
TEST_P(RefusedScript, NamesFileLineAndReason) {
  std::string error;
  const auto script = app::ParseScript(GetParam().text, "play.script", ScriptCommands(), error);
  EXPECT_FALSE(script);
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Script, RefusedScript,
    testing::Values(
        BadScript{"frames 1\n\n# fine\njump 3\n", R"(script play.script:4: unknown command "jump")"},
        BadScript{"frames\n", "script play.script:1: frames takes 1 argument, got 0 (usage: frames N)"},
        BadScript{"frames 1 2\n", "script play.script:1: frames takes 1 argument, got 2 (usage: frames N)"},
        BadScript{"frames ten\n", R"(script play.script:1: frames: N must be an integer from 0 to 2147483647, got "ten")"},
        BadScript{"frames -2\n", R"(script play.script:1: frames: N must be an integer from 0 to 2147483647, got "-2")"},
        // Never wrapped into an int: 2^32 + 4 must not become 4.
        BadScript{"frames 4294967300\n", R"(script play.script:1: frames: N must be an integer from 0 to 2147483647, got "4294967300")"},
        BadScript{"frames 2147483648\n", R"(script play.script:1: frames: N must be an integer from 0 to 2147483647, got "2147483648")"},
        BadScript{"frames 99999999999999999999\n",
                  R"(script play.script:1: frames: N must be an integer from 0 to 2147483647, got "99999999999999999999")"},
        BadScript{"wait soon\n", R"(script play.script:1: wait: S must be a non-negative number, got "soon")"},
        BadScript{"wait -1\n", R"(script play.script:1: wait: S must be a non-negative number, got "-1")"},
        BadScript{"dump a b\n", "script play.script:1: dump takes 0 to 1 arguments, got 2 (usage: dump [FILE])"},
        BadScript{"expect scene.name\n", "script play.script:1: expect takes 2 arguments, got 1 (usage: expect PATH VALUE)"},
        BadScript{"expect scene.name two words\n",
                  "script play.script:1: expect takes 2 arguments, got 3 (usage: expect PATH VALUE)"},
        BadScript{"quit now\n", "script play.script:1: quit takes 0 arguments, got 1 (usage: quit)"},
        BadScript{"frames 1\r\nexpect log.0 \"open\r\n", "script play.script:2: unterminated quoted argument"},
        BadScript{"expect a \"b\"c\n", "script play.script:1: a closing quote must end the argument"},
        BadScript{"expect a \"b\\n\"\n", R"(script play.script:1: only \" and \\ may be escaped inside quotes)"},
        // A bad line late in the script is found before anything runs.
        BadScript{"frames 1\ndump\nquit\nframes x\n", R"(script play.script:4: frames: N must be an integer from 0 to 2147483647, got "x")"}));

// An empty pair of quotes gives an empty word, while an empty line gives no words at all. Inside
// quotes a backslash keeps a quote or a backslash as plain text. A # in the middle of a line
// belongs to its word, so colours can be written unquoted.
TEST(Script, SplitsWordsAndQuotedWords) {
  std::string error;
  struct Case { const char* line; std::vector<std::string> words; };
  const Case cases[] = {
      {"  frames\t3  ", {"frames", "3"}},
      {R"(expect log.0 "two words")", {"expect", "log.0", "two words"}},
      {R"(expect x "")", {"expect", "x", ""}},
      {R"(expect x "say \"hi\" \\ ok")", {"expect", "x", R"(say "hi" \ ok)"}},
      {"expect color #F2F0E6", {"expect", "color", "#F2F0E6"}},
      {"", {}}};
  for (const auto& c : cases) {
    const auto words = app::SplitScriptLine(c.line, error);
    // The result is dereferenced on the next line, so a refused line has to end the test here.
    ASSERT_TRUE(words) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

TEST(Script, SkipsCommentsAndBlanksButKeepsLineNumbers) {
  std::string error;
  const auto script = app::ParseScript("# intro \"unbalanced\n\n   \t\nframes 2\n  # indented\ndump\r\nquit", "s",
                                       ScriptCommands(), error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->lines.size(), 3u);
  EXPECT_EQ(script->lines[0].line, 4);
  EXPECT_EQ(script->lines[1].line, 6);
  EXPECT_EQ(script->lines[2].line, 7);
  EXPECT_EQ(script->lines[2].command, "quit");
}

// Drives a script on an engine the way the runtime does, counting frames.
struct Play {
  // Time advances by 0.1 s a step however fast the test runs, which is what makes the frame counts
  // below exact.
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(0.1)};
  std::ostringstream out, err;
  int frames = 0;
  // Kept after Run returns so that a test can ask how the script ended. Being declared last, it is
  // destroyed before the engine and the streams it was given.
  std::unique_ptr<app::ScriptRunner> runner;

  // Returns false only when the text does not parse. A script that fails while running still
  // returns true, so tests must look at the runner's failed and checksFailed.
  bool Run(const std::string& text, const ScriptCommands& commands = ScriptCommands(),
           const app::DumpProviders& dumps = app::DumpProviders()) {
    std::string error;
    auto script = app::ParseScript(text, "t.script", commands, error);
    EXPECT_TRUE(script) << error;
    if (!script) return false;
    runner = std::make_unique<app::ScriptRunner>(std::move(*script), engine, dumps, out, err);
    // The cap of 10000 frames turns a script that never ends into a wrong frame count instead of a
    // hanging test.
    while (runner->WantsFrame() && frames < 10000) {
      engine.Step();
      ++frames;
    }
    return true;
  }
};

TEST(ScriptRun, FramesAndWaitRunTheFramesTheySay) {
  Play play;
  ASSERT_TRUE(play.Run("frames 3\nframes 0\nwait 0.5\nwait 0\n"));
  EXPECT_EQ(play.frames, 8);  // 3 + 0 + 0.5 s at 0.1 s a frame + 0
  EXPECT_TRUE(play.runner->finished());
  EXPECT_FALSE(play.runner->failed() || play.runner->checksFailed());
  EXPECT_EQ(play.err.str(), "");
}

// Wait counts unscaled time: 1 s at 0.1 s a frame ends after 10 frames even though the scaled time
// stays at 0. Counting scaled time would never end the wait.
TEST(ScriptRun, WaitEndsWhileTheTimeScaleIsZero) {
  Play play;
  play.engine.time().timeScale = 0;
  ASSERT_TRUE(play.Run("wait 1\n"));
  EXPECT_EQ(play.frames, 10);
  EXPECT_EQ(play.engine.time().time, 0.0);
}

TEST(ScriptRun, FailedExpectIsReportedWithItsLineAndTheScriptGoesOn) {
  Play play;
  ASSERT_TRUE(play.Run("frames 2\nexpect frame 2\nexpect frame 5\nexpect scene.nothing x\nexpect frame 2.0\n"
                       "frames 1\ndump\n"));
  EXPECT_EQ(play.err.str(),
            "script t.script:3: expect failed: frame: expected 5, got 2\n"
            "script t.script:4: expect failed: scene.nothing: expected x, got <missing>\n");
  EXPECT_TRUE(play.runner->checksFailed());
  EXPECT_FALSE(play.runner->failed());
  EXPECT_EQ(play.frames, 3);
  EXPECT_NE(play.out.str().find("\"frame\":3"), std::string::npos) << play.out.str();
}

// Paths are printed from the root, parents before children and siblings in creation order.
// Canvas/Panel and its child appear twice because the second command prints that subtree again.
TEST(ScriptRun, TreePrintsTheObjectPathsUnderAPathOrEveryRoot) {
  Play play;
  auto* canvas = play.engine.CreateObject("Canvas");
  auto* panel = play.engine.CreateObject("Panel", canvas);
  play.engine.CreateObject("Ok", panel);
  play.engine.CreateObject("Hidden", canvas)->SetActive(false);
  play.engine.CreateObject("Other");
  ASSERT_TRUE(play.Run("tree Canvas\ntree Canvas/Panel\n"));
  EXPECT_EQ(play.out.str(), "Canvas\nCanvas/Panel\nCanvas/Panel/Ok\nCanvas/Hidden (inactive)\nCanvas/Panel\nCanvas/Panel/Ok\n");
  EXPECT_EQ(play.err.str(), "");

  Play all;
  all.engine.CreateObject("A");
  all.engine.CreateObject("B");
  ASSERT_TRUE(all.Run("tree\ntree Nothing\n"));
  // A search rather than an exact match, so other roots may be printed around these two.
  EXPECT_NE(all.out.str().find("A\nB\n"), std::string::npos) << all.out.str();
  EXPECT_EQ(all.err.str(), "script t.script:2: tree: no object at \"Nothing\"\n");
  // An unknown path counts as a failure of the script, unlike an expect that does not hold.
  EXPECT_TRUE(all.runner->failed());
}

// Nothing after quit runs: the count stays at 1 frame instead of 6 and the dump leaves no output.
// The engine is told to quit as well, so its owner can see the request.
TEST(ScriptRun, QuitStopsTheScriptAndRequestsQuit) {
  Play play;
  ASSERT_TRUE(play.Run("frames 1\nquit\nframes 5\ndump\n"));
  EXPECT_EQ(play.frames, 1);
  EXPECT_TRUE(play.runner->quit());
  EXPECT_TRUE(play.engine.quitRequested());
  EXPECT_EQ(play.out.str(), "");
}

// The frame count of 1 shows that the script stopped at the dump and never reached frames 5.
TEST(ScriptRun, DumpToAFileThatCannotBeWrittenStopsWithItsLine) {
  Play play;
  ASSERT_TRUE(play.Run("frames 1\ndump /nonexistent-folder/x/state.json\nframes 5\n"));
  EXPECT_TRUE(play.runner->failed());
  EXPECT_EQ(play.frames, 1);
  EXPECT_EQ(play.err.str(), "script t.script:2: dump: cannot write \"/nonexistent-folder/x/state.json\"\n");
}

// After frames 1 the frame count is 1, so the three sweep steps see 1, 2 and 3 and the script goes
// on at frame 4. The failing boom then keeps frames 9 from running.
TEST(ScriptRun, ModuleCommandsStepOncePerFrameAndReachDumpProviders) {
  // A drag-like command: three steps, each seeing the frame count that the previous frame left.
  ScriptCommands commands;
  std::vector<int64_t> seen;
  // An entry holds the name, the usage text, the least and greatest number of arguments, and a
  // function that turns the arguments into a step. That function runs while the script is parsed,
  // so a bad value is refused before the first frame.
  commands.Add({"sweep", "sweep STEPS", 1, 1, [&seen](const app::ScriptArgs& args, std::string& error) -> app::ScriptStep {
                  const auto steps = args.Integer(0, error, 1);
                  // An empty step together with the filled error makes the parser refuse the line.
                  if (!steps) return {};
                  return app::EveryFrame(static_cast<int>(*steps), [&seen](app::ScriptContext& ctx, int) {
                    seen.push_back(ctx.engine.time().frameCount);
                  });
                }});
  commands.Add({"boom", "boom", 0, 0, [](const app::ScriptArgs&, std::string&) -> app::ScriptStep {
                  return [](app::ScriptContext& ctx) {
                    // The command gives only its own message; the script name and line number in
                    // the expected error are added for it.
                    ctx.Fail("boom: nothing to blow up");
                    return app::StepResult::Fail;
                  };
                }});
  app::DumpProviders dumps;
  // The value is written when a dump is built, so expect sweeps 3 sees the steps that have run by
  // then.
  dumps.Add("sweeps", [&seen](engine::Engine&, rapidjson::Value& out, auto&) { out.SetInt(static_cast<int>(seen.size())); });

  std::string error;
  EXPECT_FALSE(app::ParseScript("sweep 0\n", "t.script", commands, error));
  EXPECT_EQ(error, R"(script t.script:1: sweep: STEPS must be an integer from 1 to 2147483647, got "0")");

  Play play;
  ASSERT_TRUE(play.Run("frames 1\nsweep 3\nexpect sweeps 3\nexpect frame 4\nboom\nframes 9\n", commands, dumps));
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(play.frames, 4);
  EXPECT_TRUE(play.runner->failed());
  EXPECT_EQ(play.err.str(), "script t.script:5: boom: nothing to blow up\n");
}

// Adding a name that exists replaces its entry, so the count stays at 6 and Find returns the new
// usage. An unknown name gives null, which callers must check.
TEST(ScriptCommandsRegistry, BuiltInsPresentAndAddReplacesByName) {
  ScriptCommands commands;
  EXPECT_EQ(commands.Names(), (std::vector<std::string>{"frames", "wait", "dump", "expect", "tree", "quit"}));
  commands.Add({"frames", "frames", 0, 0, [](const app::ScriptArgs&, std::string&) -> app::ScriptStep {
                  return [](app::ScriptContext&) { return app::StepResult::Done; };
                }});
  EXPECT_EQ(commands.Names().size(), 6u);
  EXPECT_EQ(commands.Find("frames")->usage, "frames");
  EXPECT_EQ(commands.Find("tap"), nullptr);
}

}  // namespace

// The game's own commands take the same bounds: `tapcell 4294967300 0` once painted cell (4, 0).
TEST(Script, GameCommandsRefuseIntegersOutsideTheirRangeWithTheLine) {
  // Has to come before parsing, since the commands below are looked up in the global table.
  app::RegisterAllTypes();
  struct Case {
    const char* line;
    const char* error;
  };
  // The cell arguments start at 0, while pref takes the whole signed 32-bit range. 4294967296 is
  // 2^32, which would become 0 if it were cut to 32 bits.
  for (const Case& c : {Case{"tapcell 4294967300 0", "tapcell: I must be an integer from 0 to 2147483647, got \"4294967300\""},
                        Case{"tapcell 0 -1", "tapcell: J must be an integer from 0 to 2147483647, got \"-1\""},
                        Case{"pref k 2147483648", "pref: INT must be an integer from -2147483648 to 2147483647, got \"2147483648\""},
                        Case{"solve 4294967296 0", "solve: I must be an integer from 0 to 2147483647, got \"4294967296\""}}) {
    std::string error;
    EXPECT_FALSE(app::ParseScript(std::string("frames 1\n") + c.line + "\n", "n.script", app::ScriptCommands::Global(), error));
    EXPECT_EQ(error, std::string("script n.script:2: ") + c.error);
  }
}
