// Scripted play: a text file of commands that drives the game frame by frame.
//
//   frames N          run N frames
//   wait S            run frames until S seconds of real (unscaled) time passed; ends even at time scale 0
//   dump [FILE]       the state as JSON: one line on stdout, or pretty-printed into FILE
//   expect PATH VALUE compare a value of the dump (see Dump.h); a failure is reported, the script goes on,
//                     and the run exits 1
//   quit              ask the game to quit; the script ends
//
// One command a line; blank lines and lines whose first non-blank character is '#' are skipped.
// Arguments are separated by blanks; "double quotes" keep blanks (\" and \\ escape inside them).
// The whole script is parsed before any frame runs: a bad line fails with "script FILE:LINE: reason".
//
// Other modules add commands from the app layer (it sees both this registry and the modules; a game
// module's library cannot call up into app): the presentation layer from AttachPresentation, the
// others from a function of theirs in src/app called by RegisterAllTypes (Registration.cpp).
// Dump providers join the same way, through DumpProviders::Global() (Dump.h).
//
//   app::ScriptCommands::Global().Add({"tap", "tap X Y", 2, 2,
//       [](const ScriptArgs& args, std::string& error) -> ScriptStep {
//         auto x = args.Number(0, error), y = args.Number(1, error);
//         if (!x || !y) return {};                       // error names the argument
//         return [=](ScriptContext& ctx) mutable { ...; return StepResult::Done; };
//       }});
//
// A step function is called before each frame until it stops asking for frames: return NextFrame to
// have one frame run and be called again (a drag of 10 steps returns NextFrame 10 times), Done to go
// on with the next command at once, Quit to end the script and quit the game, Fail after ctx.Fail().
#pragma once

#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Dump.h"

namespace engine {
class Engine;
}

namespace app {

enum class StepResult { NextFrame, Done, Quit, Fail };

struct ScriptContext {
  engine::Engine& engine;
  const DumpProviders& dumps;
  std::ostream& out;  // dump without a file
  std::ostream& err;  // expect failures and script errors
  std::string file;
  int line = 0;

  // A run-time error in the current command: "script FILE:LINE: reason"; the script stops. Return Fail.
  void Fail(std::string_view reason);
  // A failed check: reported on err, the script goes on, the run's exit code becomes 1.
  void Failed(std::string_view message);

  bool failed = false;         // Fail was called
  bool checksFailed = false;   // Failed was called
};

using ScriptStep = std::function<StepResult(ScriptContext&)>;

// The arguments of one line, with typed readers that describe what was wrong.
class ScriptArgs {
 public:
  // `usage` ("drag X0 Y0 X1 Y1 [STEPS]") names the arguments in error messages.
  ScriptArgs(std::string usage, std::vector<std::string> words) : usage_(std::move(usage)), words_(std::move(words)) {}
  std::size_t size() const { return words_.size(); }
  const std::string& operator[](std::size_t i) const { return words_[i]; }
  // "frames: N" for argument 0 of "frames N".
  std::string Describe(std::size_t i) const;

  // nullopt (and `error` set, naming the argument) when the word is not of the kind asked for.
  // Integers outside [min, max] are refused, never wrapped into an int.
  std::optional<long long> Integer(std::size_t i, std::string& error, long long min = 0,
                                   long long max = std::numeric_limits<int>::max()) const;
  std::optional<double> Number(std::size_t i, std::string& error) const;
  std::optional<double> NonNegative(std::size_t i, std::string& error) const;
  // One of `choices`, e.g. {"lost", "gained"}.
  std::optional<std::string> OneOf(std::size_t i, const std::vector<std::string>& choices, std::string& error) const;

 private:
  std::string usage_;
  std::vector<std::string> words_;
};

// Turns a line's arguments into its step function; an empty function with `error` set refuses the line.
using ScriptParser = std::function<ScriptStep(const ScriptArgs& args, std::string& error)>;

struct ScriptCommand {
  std::string name;
  std::string usage;       // "drag X0 Y0 X1 Y1 [STEPS]", shown when the argument count is wrong
  std::size_t minArgs = 0;
  std::size_t maxArgs = 0;
  ScriptParser parse;
};

class ScriptCommands {
 public:
  ScriptCommands();  // with the built-in commands: frames, wait, dump, expect, quit
  static ScriptCommands& Global();

  // Adding a name again replaces the command (each run attaches its modules anew).
  void Add(ScriptCommand command);
  const ScriptCommand* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<ScriptCommand> commands_;
};

// Steps helpers for commands that act over several frames.
// Calls `each(ctx, k)` for k = 0 .. count-1, with one frame after each call.
ScriptStep EveryFrame(int count, std::function<void(ScriptContext&, int k)> each);

struct ScriptLine {
  int line = 0;
  std::string command;
  ScriptStep step;
};

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;
};

// Splits a line into words; nullopt with `error` set on an unterminated quote or a bad escape.
std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string& error);

// Parses every line; on the first bad one returns nullopt with `error` = "script FILE:LINE: reason".
std::optional<Script> ParseScript(std::string_view text, const std::string& file, const ScriptCommands& commands,
                                  std::string& error);

// Runs a parsed script alongside the frame loop:
//   while (runner.WantsFrame()) engine.Step();
class ScriptRunner {
 public:
  ScriptRunner(Script script, engine::Engine& engine, const DumpProviders& dumps, std::ostream& out, std::ostream& err);

  // Runs commands until one asks for a frame (true) or the script is over (false).
  bool WantsFrame();
  bool finished() const { return next_ >= script_.lines.size(); }
  bool failed() const { return context_.failed; }             // a script error stopped it
  bool checksFailed() const { return context_.checksFailed; }  // an expect failed
  bool quit() const { return quit_; }

 private:
  Script script_;
  ScriptContext context_;
  std::size_t next_ = 0;
  bool quit_ = false;
};

}  // namespace app
