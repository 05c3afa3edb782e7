/*
 * Turns the argument list into Options by way of a table that pairs each value flag with a
 * handler, which checks the value and either stores it or returns an error line. ParseOptions
 * walks the words once from left to right and stops at the first error, at `level`, or at --help
 * or --version; later words are not checked. Nothing is printed here: the result carries the
 * action, the options and the error text.
 */
#include "engine/core/Log.h"
#include "app/Options.h"

#include <functional>
#include <string_view>

#include "app/NumberText.h"
#include "localization/Languages.h"

namespace app {

namespace {

// A bad value is echoed in a one-line message: control bytes (a newline in an argument) are shown
// as \xNN so the message stays one line.
std::string Quoted(std::string_view value) { return "\"" + engine::Printable(value) + "\""; }

// Builds lines such as: isopaint: --frames expects a non-negative integer, got "-1".
std::string Expects(std::string_view flag, std::string_view what, std::string_view value) {
  return "isopaint: " + std::string(flag) + " expects " + std::string(what) + ", got " + Quoted(value);
}

// The drawing surfaces hold 4 bytes a pixel with 32-bit sizes: the area cap keeps a canvas at
// 256 MiB, far from the 2 GiB where those sizes overflow.
constexpr long long kMaxSide = 16384;
// A canvas of the full 16384 width may therefore be at most 4096 high.
constexpr long long kMaxArea = 8192LL * 8192LL;

// Kept in 64 bits so that the limits are checked against the numbers as typed, before they are
// narrowed to int.
struct SizeText {
  long long width = 0, height = 0;
};

// Splits at the first 'x': "540x960" gives 540 and 960. "540x" leaves an empty half and "1x2x3"
// leaves "2x3", and ParseInteger refuses both.
std::optional<SizeText> ParseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = ParseInteger(text.substr(0, x));
  const auto h = ParseInteger(text.substr(x + 1));
  // Digits only: from_chars would take a leading '-', which the check below refuses anyway.
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return SizeText{*w, *h};
}

// A flag that takes a value stores it or returns the error line.
using ValueFlag = std::function<std::string(Options&, std::string_view flag, std::string_view value)>;

// Makes the handler for a plain string option. It captures a pointer to the member, not to an
// object, so one static table serves whichever Options is being filled. An empty value is refused
// because an empty field stands for "not given".
ValueFlag Text(std::string Options::*field) {
  return [field](Options& o, std::string_view flag, std::string_view value) -> std::string {
    if (value.empty()) return "isopaint: " + std::string(flag) + " expects a non-empty value";
    o.*field = std::string(value);
    return {};
  };
}

// Built on the first call and not changed afterwards, so the handler pointers that FindValueFlag
// returns stay valid. The names are views of string literals and need no storage.
const std::vector<std::pair<std::string_view, ValueFlag>>& ValueFlags() {
  static const std::vector<std::pair<std::string_view, ValueFlag>> flags = {
      {"--size",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         const auto size = ParseSize(value);
         if (!size) return Expects(flag, "WIDTHxHEIGHT with positive integers (e.g. 540x960)", value);
         // Each side is checked first, so the product cannot overflow.
         if (size->width > kMaxSide || size->height > kMaxSide || size->width * size->height > kMaxArea)
           return Expects(flag, "at most 16384 pixels a side and 8192x8192 in area", value);
         o.size = WindowSize{static_cast<int>(size->width), static_cast<int>(size->height)};
         return {};
       }},
      {"--data-dir", Text(&Options::dataDir)},
      {"--assets", Text(&Options::assetsDir)},
      {"--language",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         // An empty value or an unexpected character is refused before the language lookup is
         // reached. The value is stored as typed, region included, and not as the code it matched.
         bool ok = !value.empty();
         for (char c : value)
           ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
         // A code the game has no words for would silently fall back to the device's language.
         if (!ok || localization::CodeForSystemLanguage(value) == localization::kUndefinedLanguage) {
           std::string codes;
           // The list in the message is made from the language table, so it follows any change
           // there.
           for (std::string_view code : localization::kLanguageCodes) codes += (codes.empty() ? "" : ", ") + std::string(code);
           return Expects(flag, "one of " + codes + " (any case, a region may follow: zh-CN)", value);
         }
         o.language = std::string(value);
         return {};
       }},
      {"--scene", Text(&Options::scene)},
      {"--boot-scene", Text(&Options::bootScene)},
      {"--script", Text(&Options::script)},
      {"--asset-bundles",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         // Only the start of the address is looked at, and in lower case; whether it can be
         // reached is not tested here.
         if (!value.starts_with("file://") && !value.starts_with("http://") && !value.starts_with("https://"))
           return Expects(flag, "a file://, http:// or https:// address", value);
         o.assetBundles = std::string(value);
         return {};
       }},
      {"--cache-dir", Text(&Options::cacheDir)},
      {"--frames",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         const auto n = ParseInteger(value);
         // Zero is accepted and is not the same as leaving the option out, which keeps `frames`
         // unset.
         if (!n || *n < 0) return Expects(flag, "a non-negative integer", value);
         o.frames = *n;
         return {};
       }},
      {"--seconds",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         const auto s = ParseNumber(value);
         if (!s || *s < 0) return Expects(flag, "a non-negative number of seconds", value);
         o.seconds = *s;
         return {};
       }},
      {"--fixed-dt",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         const auto s = ParseNumber(value);
         // Zero is refused here, unlike for --seconds: a clock with steps of length zero would not
         // advance, and a limit in seconds would not be reached.
         if (!s || *s <= 0 || *s > 1) return Expects(flag, "a number of seconds above 0 and at most 1", value);
         o.fixedDt = *s;
         return {};
       }},
      {"--native",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         if (value == "mock") o.native = Options::Native::Mock;
         else if (value == "jvm") o.native = Options::Native::Jvm;
         else return Expects(flag, "mock or jvm", value);
         return {};
       }},
      {"--device-memory",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         const auto n = ParseInteger(value);
         // The cap is 2^40 megabytes, which is 2^60 bytes, so the amount still fits in 64 bits
         // when expressed in bytes.
         if (!n || *n <= 0 || *n > (1LL << 40)) return Expects(flag, "a positive number of megabytes", value);
         o.deviceMemoryMB = *n;
         return {};
       }},
      {"--seed",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         const auto n = ParseInteger(value);
         // Checked before the cast, which would otherwise wrap: 4294967296 would become seed 0.
         if (!n || *n < 0 || *n > 0xFFFFFFFFll) return Expects(flag, "an integer from 0 to 4294967295", value);
         o.seed = static_cast<std::uint32_t>(*n);
         return {};
       }},
      {"--log-level",
       [](Options& o, std::string_view flag, std::string_view value) -> std::string {
         // The parser writes the level straight into the options and reports whether it knew the
         // word.
         if (!engine::ParseLogLevel(value, o.logLevel)) return Expects(flag, "error, warning, info or off", value);
         return {};
       }},
  };
  return flags;
}

// Names must match in full, so an abbreviation such as "--frame" is unknown. Null means there is
// no such value flag.
const ValueFlag* FindValueFlag(std::string_view name) {
  for (const auto& [flag, handler] : ValueFlags())
    if (flag == name) return &handler;
  return nullptr;
}

}  // namespace

ParsedCommandLine ParseOptions(const std::vector<std::string>& args) {
  ParsedCommandLine out;
  // Returns a copy of the result, which still holds the options read before the bad word; the
  // action tells that they are not to be used.
  auto fail = [&out](std::string line) {
    out.action = ParsedCommandLine::Action::Error;
    out.error = std::move(line);
    return out;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Everything after this word goes to the level tools unread, so their own flags, such as
    // --png, are not refused here. As the value of a flag, in "--scene level", the word is
    // consumed below and does not get here.
    if (arg == "level") {
      out.action = ParsedCommandLine::Action::Level;
      out.options.levelArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return out;
    }
    if (!arg.starts_with("--")) return fail("isopaint: unexpected argument " + Quoted(arg) + " (see --help)");

    // Splits at the first '=', so the value may contain more of them. With none, find returns npos
    // and `name` becomes the whole argument.
    const auto eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    // Flags without a value are handled before the table lookup, so the word after them is not
    // consumed and "--headless=1" gets a message of its own.
    if (name == "--help" || name == "--version" || name == "--headless") {
      if (eq != std::string_view::npos) return fail("isopaint: " + std::string(name) + " takes no value, got " + Quoted(arg.substr(eq + 1)));
      if (name == "--headless") {
        out.options.headless = true;
        continue;
      }
      // Takes effect at once: "--help --bogus" shows the help, while "--bogus --help" is an error.
      out.action = name == "--help" ? ParsedCommandLine::Action::Help : ParsedCommandLine::Action::Version;
      return out;
    }

    const ValueFlag* handler = FindValueFlag(name);
    if (!handler) return fail("isopaint: unknown option " + Quoted(name) + " (see --help)");
    std::string_view value;
    if (eq != std::string_view::npos) {
      // May be empty, as in "--scene=", which the handler then refuses. This form is also the way
      // to give a value that itself starts with "--".
      value = arg.substr(eq + 1);
    } else {
      // A following flag is not a value: "--frames --headless" lacks the number.
      if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--"))
        return fail("isopaint: " + std::string(name) + " expects a value");
      // The increment skips the value in the loop. A single dash is let through, so "--frames -5"
      // reaches the handler and is told what range it expects.
      value = args[++i];
    }
    // An empty string from the handler means that the value was stored.
    if (std::string error = (*handler)(out.options, name, value); !error.empty()) return fail(std::move(error));
  }
  return out;
}

// Written by hand and not derived from the flag table, so a new or changed flag has to be entered
// here as well. The raw string is shown as it stands, line breaks and indentation included.
std::string UsageText() {
  return R"(usage: isopaint [options]
       isopaint [options] level ARGS...

options:
  --headless            no window, no sound device; frames run on a fixed-step clock
  --size WxH            window or offscreen size in pixels (e.g. 540x960); at most 16384
                        a side and 8192x8192 in area
  --data-dir DIR        user data folder (prefs, log); default $XDG_DATA_HOME/isopaint
  --assets DIR          assets folder (resources, scenes, data)
  --language CODE       interface language (e.g. en, ja, zh-CN)
  --scene NAME          scene to start in; default the first of the build list
  --boot-scene FILE     the boot scene (build index 0) read from FILE instead, e.g.
                        <assets>/scenes/boot/SceneCustomCode.json: the start scene on
  --script FILE         play a script (frames, wait, dump, expect, quit, ...)
  --asset-bundles ADDRESS  the content package's folder (file://, http:// or https://) instead
                        of <assets>/data/AssetBundles/Linux
  --cache-dir DIR       download cache folder; default $XDG_CACHE_HOME/isopaint
  --frames N            stop after N frames
  --seconds S           stop after S seconds of clock time (fixed steps when headless)
  --fixed-dt S          frame length of a fixed-step clock in seconds, above 0 and at most 1
                        (headless default 1/60; in a window it replaces the real clock)
  --log-level LEVEL     stderr log filter: error, warning (default), info or off
  --device-memory MB    the device memory the quality setup sees, instead of the system's
                        (tests and tools)
  --native BRIDGES      native services: mock (default: no native library) or jvm (the
                        Android bridges over a Java VM with the stand-in libraries)
  --seed N              fix the service layer's random numbers (repeatable runs)
  --version             print the version
  --help                print this help

The run ends at the first of: a quit request, the end of the script, --frames, --seconds.
A headless run with none of them runs until the game quits.
exit codes: 0 ok, 1 a failed expect, a script error or a faulty configuration file,
            2 a bad command line
)";
}

}  // namespace app
