/*
 * Feeds argument lists to the command-line parser and checks what it returns, without starting the
 * game. The tests look at the action first, because it decides which other part of the result
 * matters: the error line for Error, the options for Run, the remaining arguments for Level.
 * Refused lines form a table that runs through one parameterised test, while accepted ones have
 * tests of their own for defaults, spellings, limits and repeats. Arguments are read from left to
 * right and parsing ends at the first one that settles the action, so their order in a list is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using app::Options;
using app::ParsedCommandLine;
using app::ParseOptions;
using Action = ParsedCommandLine::Action;

// The arguments leave out the program name, as ParseOptions expects, and the error is the full
// line without a final newline.
struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. It makes a failing case show its arguments instead of a dump of the struct.
void PrintTo(const BadLine& line, std::ostream* os) {
  for (const auto& a : line.args) *os << a << ' ';
}

// Needs no set-up of its own; it exists so that each BadLine runs and is reported as a separate
// test.
class RefusedCommandLine : public testing::TestWithParam<BadLine> {};

TEST_P(RefusedCommandLine, GivesOneLineNamingTheFlagAndValue) {
  const auto parsed = ParseOptions(GetParam().args);
  EXPECT_EQ(parsed.action, Action::Error);
  EXPECT_EQ(parsed.error, GetParam().error);
  // With the equality above, this guards the table itself: an expected error that spans two lines
  // fails here.
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// Rows sit on the edges of the rules. After --frames, "-1" is taken as a value and refused for its
// range, while "--headless" starts with two dashes and so counts as a missing value. 16384x4097
// keeps both sides within the limit, but its 67,125,248 pixels exceed the 67,108,864 of 8192x8192.
// A size with huge digits gets the size-limit message and not the malformed one, so its numbers
// must not wrap around while being read.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    testing::Values(
        BadLine{{"--bogus"}, R"(isopaint: unknown option "--bogus" (see --help))"},
        BadLine{{"-h"}, R"(isopaint: unexpected argument "-h" (see --help))"},
        BadLine{{"--headless", "stray"}, R"(isopaint: unexpected argument "stray" (see --help))"},
        // Echoed values stay on one line: a newline in an argument is shown, not printed.
        BadLine{{"two\nlines"}, R"(isopaint: unexpected argument "two\x0alines" (see --help))"},
        BadLine{{"--frames", "ten"}, R"(isopaint: --frames expects a non-negative integer, got "ten")"},
        BadLine{{"--frames", "-1"}, R"(isopaint: --frames expects a non-negative integer, got "-1")"},
        BadLine{{"--frames", "2.5"}, R"(isopaint: --frames expects a non-negative integer, got "2.5")"},
        BadLine{{"--frames=99999999999999999999"},
                R"(isopaint: --frames expects a non-negative integer, got "99999999999999999999")"},
        BadLine{{"--frames"}, "isopaint: --frames expects a value"},
        BadLine{{"--frames", "--headless"}, "isopaint: --frames expects a value"},
        BadLine{{"--seconds", "-0.5"}, R"(isopaint: --seconds expects a non-negative number of seconds, got "-0.5")"},
        BadLine{{"--seconds", "inf"}, R"(isopaint: --seconds expects a non-negative number of seconds, got "inf")"},
        BadLine{{"--fixed-dt", "0"}, R"(isopaint: --fixed-dt expects a number of seconds above 0 and at most 1, got "0")"},
        BadLine{{"--fixed-dt", "1.5"}, R"(isopaint: --fixed-dt expects a number of seconds above 0 and at most 1, got "1.5")"},
        BadLine{{"--fixed-dt", "nan"}, R"(isopaint: --fixed-dt expects a number of seconds above 0 and at most 1, got "nan")"},
        BadLine{{"--size", "540"}, R"(isopaint: --size expects WIDTHxHEIGHT with positive integers (e.g. 540x960), got "540")"},
        BadLine{{"--size", "0x960"}, R"(isopaint: --size expects WIDTHxHEIGHT with positive integers (e.g. 540x960), got "0x960")"},
        BadLine{{"--size", "540x-960"}, R"(isopaint: --size expects WIDTHxHEIGHT with positive integers (e.g. 540x960), got "540x-960")"},
        BadLine{{"--size", "540x960x2"}, R"(isopaint: --size expects WIDTHxHEIGHT with positive integers (e.g. 540x960), got "540x960x2")"},
        BadLine{{"--size=x"}, R"(isopaint: --size expects WIDTHxHEIGHT with positive integers (e.g. 540x960), got "x")"},
        BadLine{{"--size", "32768x32768"}, R"(isopaint: --size expects at most 16384 pixels a side and 8192x8192 in area, got "32768x32768")"},
        BadLine{{"--size", "16385x1"}, R"(isopaint: --size expects at most 16384 pixels a side and 8192x8192 in area, got "16385x1")"},
        BadLine{{"--size", "1x16385"}, R"(isopaint: --size expects at most 16384 pixels a side and 8192x8192 in area, got "1x16385")"},
        BadLine{{"--size", "16384x4097"}, R"(isopaint: --size expects at most 16384 pixels a side and 8192x8192 in area, got "16384x4097")"},
        BadLine{{"--size", "8193x8192"}, R"(isopaint: --size expects at most 16384 pixels a side and 8192x8192 in area, got "8193x8192")"},
        BadLine{{"--size", "99999999999x99999999999"}, R"(isopaint: --size expects at most 16384 pixels a side and 8192x8192 in area, got "99999999999x99999999999")"},
        BadLine{{"--log-level", "debug"}, R"(isopaint: --log-level expects error, warning, info or off, got "debug")"},
        BadLine{{"--language", "en us"}, R"(isopaint: --language expects one of EN, DE, IT, ES, PT, PL, FR, ZH, JA, RU, KO, TR, DA, NB (any case, a region may follow: zh-CN), got "en us")"},
        BadLine{{"--language", "XX"}, R"(isopaint: --language expects one of EN, DE, IT, ES, PT, PL, FR, ZH, JA, RU, KO, TR, DA, NB (any case, a region may follow: zh-CN), got "XX")"},
        BadLine{{"--data-dir="}, "isopaint: --data-dir expects a non-empty value"},
        BadLine{{"--asset-bundles", "/opt/pack"}, R"(isopaint: --asset-bundles expects a file://, http:// or https:// address, got "/opt/pack")"},
        BadLine{{"--asset-bundles", "ftp://host/pack"}, R"(isopaint: --asset-bundles expects a file://, http:// or https:// address, got "ftp://host/pack")"},
        BadLine{{"--native", "android"}, R"(isopaint: --native expects mock or jvm, got "android")"},
        BadLine{{"--headless=yes"}, R"(isopaint: --headless takes no value, got "yes")"}));

TEST(Options, DefaultsWithoutArguments) {
  const auto parsed = ParseOptions({});
  ASSERT_EQ(parsed.action, Action::Run);
  const Options& o = parsed.options;
  EXPECT_FALSE(o.headless);
  // These stay empty instead of taking a default number, so that "not given" can be told from a
  // given value such as --frames 0.
  EXPECT_FALSE(o.size);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.seconds);
  EXPECT_FALSE(o.fixedDt);
  EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
  EXPECT_EQ(o.native, Options::Native::Mock);
}

TEST(Options, EveryFlagInBothSpellings) {
  // --frames 0 and --fixed-dt 1 are also the edges of what those flags accept: zero frames is a
  // valid count, and a step may be 1 s but no longer.
  const auto spaced = ParseOptions({"--headless", "--size", "540x960", "--data-dir", "/d", "--assets", "/a",
                                    "--language", "zh-CN", "--scene", "Main", "--script", "s.script", "--frames", "0",
                                    "--seconds", "2.5", "--fixed-dt", "1", "--log-level", "off", "--native", "jvm"});
  const auto joined = ParseOptions({"--headless", "--size=540x960", "--data-dir=/d", "--assets=/a", "--language=zh-CN",
                                    "--scene=Main", "--script=s.script", "--frames=0", "--seconds=2.5", "--fixed-dt=1",
                                    "--log-level=off", "--native=jvm"});
  // One set of checks serves both lists, so a flag that works in only one spelling fails here.
  for (const auto* parsed : {&spaced, &joined}) {
    ASSERT_EQ(parsed->action, Action::Run) << parsed->error;
    const Options& o = parsed->options;
    EXPECT_TRUE(o.headless);
    // Comparing an optional with a plain value is false when it is empty, so these checks also
    // prove that the flag was stored.
    EXPECT_EQ(o.size, (app::WindowSize{540, 960}));
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetsDir, "/a");
    // The language is kept as typed; the region is not cut off and the case is not changed at this
    // stage.
    EXPECT_EQ(o.language, "zh-CN");
    EXPECT_EQ(o.scene, "Main");
    EXPECT_EQ(o.script, "s.script");
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.fixedDt, 1.0);
    EXPECT_EQ(o.logLevel, engine::LogLevel::Off);
    EXPECT_EQ(o.native, Options::Native::Jvm);
  }
}

TEST(Options, SizesUpToTheLimitsAreTaken) {
  // The last two sizes have the same area, 67,108,864 pixels, which is the largest allowed. One
  // more row or column on either is refused in the table above.
  for (const app::WindowSize size : {app::WindowSize{1, 1}, {16384, 1}, {1, 16384}, {16384, 4096}, {8192, 8192}}) {
    const auto text = std::to_string(size.width) + "x" + std::to_string(size.height);
    const auto parsed = ParseOptions({"--size", text});
    ASSERT_EQ(parsed.action, Action::Run) << text << ": " << parsed.error;
    EXPECT_EQ(parsed.options.size, size) << text;
  }
}

TEST(Options, LaterFlagOverridesAndValueMayStartWithADash) {
  // A single dash may start a value, but two may not. The repeated --frames is no error: the last
  // one, 7, stands.
  const auto parsed = ParseOptions({"--frames", "3", "--frames", "7", "--data-dir", "-odd-name"});
  ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
  EXPECT_EQ(parsed.options.frames, 7);
  EXPECT_EQ(parsed.options.dataDir, "-odd-name");
}

TEST(Options, HelpAndVersionStopParsing) {
  EXPECT_EQ(ParseOptions({"--help"}).action, Action::Help);
  // --bogus would be an error, but --version has already ended the parsing and it is not looked
  // at.
  EXPECT_EQ(ParseOptions({"--headless", "--version", "--bogus"}).action, Action::Version);
  // An error before them still wins: the user typed something wrong first.
  EXPECT_EQ(ParseOptions({"--bogus", "--help"}).action, Action::Error);
  EXPECT_NE(app::UsageText().find("--fixed-dt"), std::string::npos);
}

TEST(Options, LevelTakesEverythingAfterIt) {
  // Flags before the word level are parsed as usual. Those after it are passed on unread, which is
  // why "--frames x" causes no error here although x is no valid frame count.
  const auto parsed = ParseOptions({"--assets", "/a", "level", "render", "3", "--png", "out.png", "--frames", "x"});
  ASSERT_EQ(parsed.action, Action::Level) << parsed.error;
  EXPECT_EQ(parsed.options.assetsDir, "/a");
  EXPECT_EQ(parsed.options.levelArgs, (std::vector<std::string>{"render", "3", "--png", "out.png", "--frames", "x"}));
  // A bare level yields an empty argument list.
  EXPECT_TRUE(ParseOptions({"level"}).options.levelArgs.empty());
}

}  // namespace
