/*
 * Parses a script text completely into a list of step closures, then runs them between frames.
 * ParseScript splits each line into words, finds the command in a registry and has its parser turn
 * the words into a step, so argument errors surface before anything runs. ScriptRunner::WantsFrame
 * later calls the current step repeatedly; the step's answer decides whether a frame runs first,
 * the next line starts at once or the script stops. Steps keep their progress in their own
 * captures and share one ScriptContext, which carries the failure flags and the current line
 * number used in messages.
 */
#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/NumberText.h"
#include "engine/core/Engine.h"

namespace app {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Splits on whitespace and knows nothing of quotes, which is enough for usage strings; script
// lines go through SplitScriptLine instead.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Real time tolerance for `wait`: fixed steps summed in doubles land a hair below the target.
constexpr double kTimeEpsilon = 1e-9;

ScriptCommand FramesCommand() {
  return {"frames", "frames N", 1, 1, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
            const auto n = args.Integer(0, error, 0);
            if (!n) return {};
            // The count lives in the closure and is used up as it runs. "frames 2" answers
            // NextFrame, NextFrame, Done, so the third call costs no frame, and "frames 0" is Done
            // at once.
            return [left = *n](ScriptContext&) mutable {
              if (left == 0) return StepResult::Done;
              --left;
              return StepResult::NextFrame;
            };
          }};
}

ScriptCommand WaitCommand() {
  return {"wait", "wait S", 1, 1, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
            const auto s = args.NonNegative(0, error);
            if (!s) return {};
            // The deadline can't be set while parsing, since earlier commands still have to run;
            // -1 marks it as not yet set, and the first call fixes it. "wait 0" finishes on that
            // first call without a frame.
            return [seconds = *s, until = -1.0](ScriptContext& ctx) mutable {
              const double now = ctx.engine.time().realtimeSinceStartup;
              if (until < 0) until = now + seconds;
              return now + kTimeEpsilon < until ? StepResult::NextFrame : StepResult::Done;
            };
          }};
}

ScriptCommand DumpCommand() {
  return {"dump", "dump [FILE]", 0, 1, [](const ScriptArgs& args, std::string&) -> ScriptStep {
            // A quoted empty argument counts as no file and also prints to the output stream.
            std::string file = args.size() ? args[0] : "";
            return [file](ScriptContext& ctx) {
              const auto doc = BuildDump(ctx.engine, ctx.dumps);
              if (file.empty()) {
                ctx.out << ToJson(doc) << '\n' << std::flush;
                return StepResult::Done;
              }
              std::ofstream f(file, std::ios::binary | std::ios::trunc);
              f << ToJson(doc, true) << '\n';
              // Closing before the check flushes the buffer, so a write that fails only at the end
              // is caught as well as a file that did not open.
              f.close();
              if (!f) {
                ctx.Fail("dump: cannot write " + Quoted(file));
                return StepResult::Fail;
              }
              return StepResult::Done;
            };
          }};
}

ScriptCommand ExpectCommand() {
  return {"expect", "expect PATH VALUE", 2, 2, [](const ScriptArgs& args, std::string&) -> ScriptStep {
            return [path = args[0], expected = args[1]](ScriptContext& ctx) {
              const auto doc = BuildDump(ctx.engine, ctx.dumps);
              // The value points into doc, so doc has to stay alive until the message below is
              // built.
              const rapidjson::Value* value = FindJsonPath(doc, path);
              if (!value || !JsonMatches(*value, expected))
                ctx.Failed("expect failed: " + path + ": expected " + expected + ", got " +
                           (value ? JsonText(*value) : std::string("<missing>")));
              // Done even after a mismatch: Failed only records the failure, and the next command
              // still runs.
              return StepResult::Done;
            };
          }};
}

// The paths that `click`, `expect` and the dump's object names use, so a script's author need not
// guess them: every object under PATH (or under every root), depth first, one a line.
ScriptCommand TreeCommand() {
  return {"tree", "tree [PATH]", 0, 1, [](const ScriptArgs& args, std::string&) -> ScriptStep {
            std::string path = args.size() ? args[0] : "";
            return [path](ScriptContext& ctx) {
              std::vector<engine::GameObject*> tops;
              if (path.empty()) {
                tops = ctx.engine.RootObjects();
              } else if (engine::GameObject* o = ctx.engine.FindPath(path)) {
                tops = {o};
              } else {
                ctx.Fail("tree: no object at " + Quoted(path));
                return StepResult::Fail;
              }
              // An explicit stack replaces recursion. Objects are pushed in reverse so that they
              // pop in their own order: with roots A and B, and C under A, the stack goes from B,
              // A to B, C and the output is A, C, B.
              std::vector<const engine::GameObject*> todo(tops.rbegin(), tops.rend());
              while (!todo.empty()) {
                const engine::GameObject* o = todo.back();
                todo.pop_back();
                ctx.out << o->Path() << (o->activeSelf() ? "" : " (inactive)") << '\n';
                const auto& children = o->children();
                todo.insert(todo.end(), children.rbegin(), children.rend());
              }
              ctx.out << std::flush;
              return StepResult::Done;
            };
          }};
}

ScriptCommand QuitCommand() {
  return {"quit", "quit", 0, 0, [](const ScriptArgs&, std::string&) -> ScriptStep {
            return [](ScriptContext& ctx) {
              // The request tells the engine, while the Quit result tells the runner; without the
              // latter, the lines after quit would still be run.
              ctx.engine.RequestQuit();
              return StepResult::Quit;
            };
          }};
}

}  // namespace

// Context ------------------------------------------------------------------------------------

void ScriptContext::Fail(std::string_view reason) {
  // WantsFrame tests this flag before each command, so setting it ends the script even if the step
  // then returns something other than Fail. The line number in the message is the one WantsFrame
  // stored before calling the step.
  failed = true;
  err << "script " << file << ":" << line << ": " << reason << '\n' << std::flush;
}

void ScriptContext::Failed(std::string_view message) {
  checksFailed = true;
  // The run goes on after a failed check, so the line is what tells one failed expect from another.
  err << "script " << file << ":" << line << ": " << message << '\n' << std::flush;
}

// Arguments ----------------------------------------------------------------------------------

std::string ScriptArgs::Describe(std::size_t i) const {
  // Word 0 of the usage is the command and word i + 1 names argument i. For "dump [FILE]",
  // argument 0 becomes "dump: FILE" once the brackets are dropped; a usage with too few words
  // falls back to "argument 1" and so on.
  const auto words = Words(usage_);
  std::string name = "argument " + std::to_string(i + 1);
  if (i + 1 < words.size()) {
    name = words[i + 1];
    std::erase_if(name, [](char c) { return c == '[' || c == ']'; });
  }
  return (words.empty() ? std::string("?") : words[0]) + ": " + name;
}

// The range is checked on the long long, so with the default limits a caller can narrow the result
// to int without losing anything. An index past the last argument throws from at() instead of
// setting error, so check size() before reading an optional argument.
std::optional<long long> ScriptArgs::Integer(std::size_t i, std::string& error, long long min, long long max) const {
  const auto v = ParseInteger(words_.at(i));
  if (v && *v >= min && *v <= max) return v;
  error = Describe(i) + " must be an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
          Quoted(words_[i]);
  return std::nullopt;
}

std::optional<double> ScriptArgs::Number(std::size_t i, std::string& error) const {
  const auto v = ParseNumber(words_.at(i));
  if (v) return v;
  error = Describe(i) + " must be a number, got " + Quoted(words_[i]);
  return std::nullopt;
}

std::optional<double> ScriptArgs::NonNegative(std::size_t i, std::string& error) const {
  const auto v = ParseNumber(words_.at(i));
  // Written as a test for what is accepted, so a NaN, which compares false with everything, would
  // be refused too.
  if (v && *v >= 0) return v;
  error = Describe(i) + " must be a non-negative number, got " + Quoted(words_[i]);
  return std::nullopt;
}

// The match is exact, including case. On a miss the choices are joined for the message, as in
// "must be lost|gained, got ...".
std::optional<std::string> ScriptArgs::OneOf(std::size_t i, const std::vector<std::string>& choices,
                                             std::string& error) const {
  for (const auto& c : choices)
    if (c == words_.at(i)) return c;
  std::string list;
  for (const auto& c : choices) list += (list.empty() ? "" : "|") + c;
  error = Describe(i) + " must be " + list + ", got " + Quoted(words_[i]);
  return std::nullopt;
}

// Registry -----------------------------------------------------------------------------------

ScriptCommands::ScriptCommands() {
  // The elements of an initializer list are const, so each command is copied into c first and only
  // that copy is moved.
  for (auto c : {FramesCommand(), WaitCommand(), DumpCommand(), ExpectCommand(), TreeCommand(), QuitCommand()}) Add(std::move(c));
}

// Built on the first call, with the built-in commands already in it, so modules can register at
// any point after that without an order among themselves.
ScriptCommands& ScriptCommands::Global() {
  static ScriptCommands commands;
  return commands;
}

void ScriptCommands::Add(ScriptCommand command) {
  for (auto& c : commands_)
    if (c.name == command.name) {
      // Replacing in place keeps the command's position in Names().
      c = std::move(command);
      return;
    }
  commands_.push_back(std::move(command));
}

// The pointer refers to an element of the vector. An Add can move the elements or overwrite this
// one, so don't keep the pointer across a registration.
const ScriptCommand* ScriptCommands::Find(std::string_view name) const {
  for (const auto& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

std::vector<std::string> ScriptCommands::Names() const {
  std::vector<std::string> out;
  for (const auto& c : commands_) out.push_back(c.name);
  return out;
}

ScriptStep EveryFrame(int count, std::function<void(ScriptContext&, int)> each) {
  return [count, each = std::move(each), k = 0](ScriptContext& ctx) mutable {
    // The end is noticed one call after the last action, which gives that action its frame. With
    // count 3, calls one to three run k = 0, 1, 2 and ask for a frame each, and the fourth returns
    // Done. A count of zero or less never calls each.
    if (k >= count || ctx.failed) return ctx.failed ? StepResult::Fail : StepResult::Done;
    each(ctx, k++);
    // A failure inside each stops the script immediately, without running another frame.
    return ctx.failed ? StepResult::Fail : StepResult::NextFrame;
  };
}

// Parsing ------------------------------------------------------------------------------------

std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  // Carriage return counts as blank so that files with CRLF line ends leave no stray character on
  // the last word.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    // Quotes matter only at the start of a word: in ab"c the quote is an ordinary character, and
    // so is a backslash outside quotes.
    if (line[i] != '"') {
      while (i < line.size() && !blank(line[i])) word.push_back(line[i++]);
      words.push_back(std::move(word));
      continue;
    }
    ++i;  // opening quote
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c == '\\') {
        // The length test comes first because a backslash may be the last character of the line.
        if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
          error = "only \\\" and \\\\ may be escaped inside quotes";
          return std::nullopt;
        }
        word.push_back(line[i++]);
        continue;
      }
      word.push_back(c);
    }
    if (!closed) {
      error = "unterminated quoted argument";
      return std::nullopt;
    }
    // Refuses "a"b rather than guessing whether one word or two were meant.
    if (i < line.size() && !blank(line[i])) {
      error = "a closing quote must end the argument";
      return std::nullopt;
    }
    // Pushed even when empty, so "" is a way to pass an empty argument.
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<Script> ParseScript(std::string_view text, const std::string& file, const ScriptCommands& commands,
                                  std::string& error) {
  Script script{file, {}};
  int lineNumber = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    // The last line may lack a newline: find then gives npos, and min turns that into the text's
    // length. The step past the newline below may leave begin one beyond the end, which the loop
    // condition accepts.
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    // Counted before blank and comment lines are skipped, so the reported numbers match the file.
    ++lineNumber;

    auto fail = [&](const std::string& reason) {
      error = "script " + file + ":" + std::to_string(lineNumber) + ": " + reason;
      return std::nullopt;
    };
    const std::size_t first = line.find_first_not_of(" \t\r");
    // Skipping blank lines here also guarantees at least one word below. A '#' further along is
    // not a comment: "frames 3 # x" is refused because it has three arguments.
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::string reason;
    auto words = SplitScriptLine(line, reason);
    if (!words) return fail(reason);

    const std::string name = (*words)[0];
    const ScriptCommand* command = commands.Find(name);
    if (!command) return fail("unknown command " + Quoted(name));
    words->erase(words->begin());
    const std::size_t n = words->size();
    // Checking the count first lets a parser read its required arguments without testing size().
    if (n < command->minArgs || n > command->maxArgs) {
      const std::string count = command->minArgs == command->maxArgs
                                    ? std::to_string(command->minArgs)
                                    : std::to_string(command->minArgs) + " to " + std::to_string(command->maxArgs);
      return fail(name + " takes " + count + (count == "1" ? " argument" : " arguments") +
                  ", got " + std::to_string(n) + " (usage: " + command->usage + ")");
    }
    ScriptStep step = command->parse(ScriptArgs(command->usage, std::move(*words)), reason);
    // An empty function means refusal. A parser that gave no reason still gets a message with the
    // usage, since reason is empty unless the parser filled it.
    if (!step) return fail(reason.empty() ? "bad arguments (usage: " + command->usage + ")" : reason);
    script.lines.push_back({lineNumber, name, std::move(step)});
  }
  return script;
}

// Running ------------------------------------------------------------------------------------

ScriptRunner::ScriptRunner(Script script, engine::Engine& engine, const DumpProviders& dumps, std::ostream& out,
                           std::ostream& err)
    : script_(std::move(script)), context_{engine, dumps, out, err, script_.file} {}

// Runs as many commands as finish without a frame, so several dumps or expects in a row see the
// same frame. Once it has returned false, later calls return false without running anything.
bool ScriptRunner::WantsFrame() {
  while (!quit_ && !context_.failed && next_ < script_.lines.size()) {
    ScriptLine& line = script_.lines[next_];
    context_.line = line.line;
    // Starts as Fail so that a step that throws is treated as failed.
    StepResult result = StepResult::Fail;
    try {
      result = line.step(context_);
    } catch (const std::exception& e) {
      context_.Fail(line.command + " threw: " + e.what());
    }
    switch (result) {
      case StepResult::NextFrame:
        // next_ stays put, so the same step is called again after the frame.
        return true;
      case StepResult::Done:
        ++next_;
        break;
      case StepResult::Quit:
        quit_ = true;
        // Moving on makes finished() true when quit was the last line. After a failure next_ stays
        // on the failing line, so finished() remains false there.
        ++next_;
        break;
      case StepResult::Fail:
        // A step that failed without saying why still stops the script with a located message.
        if (!context_.failed) context_.Fail(line.command + " failed");
        break;
    }
  }
  return false;
}

}  // namespace app
