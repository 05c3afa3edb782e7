// The command line.
//
//   isopaint [--headless] [--size WxH] [--data-dir DIR] [--assets DIR] [--language CODE]
//            [--scene NAME] [--boot-scene FILE] [--script FILE] [--frames N] [--seconds S] [--fixed-dt S]
//            [--asset-bundles ADDRESS] [--cache-dir DIR] [--log-level error|warning|info|off]
//            [--native mock|jvm] [--seed N] [--version] [--help]
//   isopaint [options] level ARGS...     the level tools (RunLevelCommand)
//
//   ParseOptions(args)   pure: the options, or the one line to print for a bad command line
//   UsageText()          what --help prints
//
// "--flag value" and "--flag=value" are both accepted; a later flag overrides an earlier one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct Options {
  bool headless = false;
  std::optional<WindowSize> size;  // unset: the presentation layer chooses
  std::string dataDir;             // empty: the user's data folder
  std::string assetsDir;           // empty: searched (engine::FindAssetsFolder)
  std::string language;            // empty: the system language
  std::string scene;               // empty: build index 0
  std::string bootScene;           // empty: the build list's boot scene file
  std::string script;
  std::string assetBundles;        // empty: the packaged content folder (<assets>/data/AssetBundles/Linux)
  std::string cacheDir;            // empty: $XDG_CACHE_HOME/isopaint, else ~/.cache/isopaint
  std::optional<int64_t> frames;   // stop after this many frames
  std::optional<double> seconds;   // stop after this much clock time (fixed steps when headless)
  // The frame length of a fixed-step clock: headless always runs on one (1/60 s unless given); a
  // window does only when it is given, which makes a scripted windowed play repeatable.
  std::optional<double> fixedDt;
  engine::LogLevel logLevel = engine::LogLevel::Warning;
  std::optional<int64_t> deviceMemoryMB;  // replaces the memory the system reports (tests, tools)
  // --native: the mock and log-only bridges (no native library), or both Android bridges over
  // the Java VM and the stand-in libraries.
  enum class Native { Mock, Jvm };
  Native native = Native::Mock;
  // --seed: the service layer's random numbers repeat from run to run (unset: seeded by the device).
  std::optional<std::uint32_t> seed;
  std::vector<std::string> levelArgs;  // after `level`
};

struct ParsedCommandLine {
  enum class Action { Run, Level, Help, Version, Error };
  Action action = Action::Run;
  Options options;
  std::string error;  // for Error: one line, "isopaint: ..." without a newline
};

// `args` excludes the program name.
ParsedCommandLine ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace app
