/*
 * Runs the text-only level commands: the dispatcher picks a command by its name and argument
 * count, and the command's return value becomes the exit code. Figures and check results go to the
 * output stream, while usage errors and failures of show go to the error stream. Both commands
 * read files through one helper, so they agree on what counts as readable.
 */
#include "puzzle/LevelTool.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "puzzle/FigureText.h"
#include "puzzle/LoadFigure.h"

namespace puzzle {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNumberedFrom1 = "levels are numbered from 1, as on the menu (0 is free painting, which has no figure)";

// A level number: decimal digits only, as a level resource is named.
std::optional<int> LevelNumber(const std::string& arg) {
  // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot overflow.
  // Anything else, such as "-1" or a ten-digit number, is taken as a file path by Show.
  if (arg.empty() || arg.size() > 9 || !std::all_of(arg.begin(), arg.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(arg);
}

// Returns the text, or nothing with the reason in error. The caller adds the file name to the
// message.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overloads report a failed lookup as false instead of throwing, so a bad path
  // ends as a message.
  if (!fs::is_regular_file(path, ec)) {
    error = fs::exists(path, ec) ? "not a regular file" : "no such file";
    return std::nullopt;
  }
  auto text = engine::ReadWholeFile(path);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  // Level resources are read without a byte order mark; the tools read files the same way.
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

// A numeric argument names a level resource even if a file of that name exists; "./12" reaches the
// file.
int Show(const std::string& arg, const LevelToolContext& c) {
  std::string label = arg;
  std::optional<std::string> text;
  std::string error;
  if (const auto number = LevelNumber(arg)) {
    // Signs are not digits, so only zero, written "0" or "000", gets here. It is a bad command
    // line, hence 2 and not 1.
    if (*number < 1) {
      c.err << "isopaint level show: " << arg << ": " << kNumberedFrom1 << "\n";
      return 2;
    }
    if (!c.resourcesRoot) {
      c.err << "isopaint level show: no resources folder for level " << arg << ": " << c.resourcesError << "\n";
      return 1;
    }
    // From here on messages name the resource: "007" is reported as "Levels/7".
    label = LoadFigure::ResourceName(*number);
    engine::ResourceError resourceError;
    text = engine::Resources(*c.resourcesRoot).LoadText(label, &resourceError);
    error = resourceError.message;
  } else {
    text = ReadFile(arg, error);
  }
  if (!text) {
    c.err << "isopaint level show: " << label << ": " << error << "\n";
    return 1;
  }
  const LevelText level = ReadLevelText(*text);
  // Only malformed text stops here; an empty level goes on and is written out like the others.
  if (level.status == LevelText::Status::Malformed) {
    c.err << "isopaint level show: " << label << " is malformed: " << level.error << "\n";
    return 1;
  }
  c.out << WriteFigureText(level.entries) << "\n";
  return 0;
}

// Goes through every file even after a fault, so one run reports them all. Arguments are always
// paths here: "12" means a file, not level 12.
int Check(const std::vector<std::string>& files, const LevelToolContext& c) {
  bool anyFault = false;
  for (const auto& file : files) {
    std::string error;
    const auto text = ReadFile(file, error);
    if (!text) {
      c.out << file << ": " << error << "\n";
      anyFault = true;
      continue;
    }
    const auto faults = CheckLevelText(*text);
    if (faults.empty()) {
      c.out << file << ": ok\n";
      continue;
    }
    anyFault = true;
    for (const auto& f : faults) {
      c.out << file << ": ";
      // A negative index marks a fault that belongs to no single entry, so the entry prefix is
      // left out.
      if (f.index >= 0) c.out << "entry " << f.index << ": ";
      c.out << f.message << "\n";
    }
  }
  return anyFault ? 1 : 0;
}

}  // namespace

std::string LevelToolUsage() {
  return "usage: isopaint level show FILE|NUMBER\n"
         "       isopaint level check FILE...\n"
         "       isopaint level render FILE|NUMBER --png OUT\n"
         "NUMBER is a level's number as on the menu, from 1 (the resource \"Levels/NUMBER\");\n"
         "the entries that level check names are counted from 0.\n";
}

int RunLevelTool(const std::vector<std::string>& args, const LevelToolContext& context) {
  const std::string command = args.empty() ? "" : args[0];
  // With no arguments the offset stays 0, since stepping past the end of an empty vector is
  // undefined.
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (command == "show" && rest.size() == 1) return Show(rest[0], context);
  if (command == "check" && !rest.empty()) return Check(rest, context);
  if (command == "help" || command == "--help") {
    context.out << LevelToolUsage();
    return 0;
  }
  // Known commands get here only with the wrong number of arguments, for example show with two
  // files or check with none.
  context.err << (command.empty() || command == "show" || command == "check"
                      ? "isopaint level: missing or extra arguments\n"
                      : "isopaint level: unknown command \"" + command + "\"\n")
              << LevelToolUsage();
  return 2;
}

}  // namespace puzzle
