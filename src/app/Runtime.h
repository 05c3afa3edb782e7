// The running game: builds the engine from the options and runs frames until the run ends.
//
//   Runtime rt(options, std::cout, std::cerr);
//   int code = rt.Start();          // 0, or the exit code after printing one line saying why
//   if (code == 0) code = rt.Loop(); // frames until quit / end of script / --frames / --seconds
//
// Start: user data folder and assets folder; log sinks (stderr at --log-level, <data>/isopaint.log);
// RegisterAllTypes; the engine (fixed-step clock headless, real clock in a window); prefs from
// <data>/prefs.sqlite; resources at <assets>/resources; the build list from
// <assets>/scenes/BuildList.json; the scene loader; AttachPresentation; the script, parsed whole;
// then the first scene (build index 0, or --scene) loaded at once.
// Loop ends the run with Engine::NotifyQuit. Exit codes: 0 ok, 1 a failed expect or a script error
// (or a broken installation, or a quit with a failure status), 2 a bad command line.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace app {

class ScriptRunner;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Reads a build list file: a JSON array of distinct scene names; each scene's file is
// <scenesFolder>/NAME.json. nullopt with a printable `error` on a bad file.
std::optional<std::vector<engine::SceneEntry>> ReadBuildList(const std::filesystem::path& file,
                                                             const std::filesystem::path& scenesFolder,
                                                             std::string& error);

class Runtime {
 public:
  Runtime(Options options, std::ostream& out, std::ostream& err);
  ~Runtime();  // the engine goes first, then the log sinks, so its last lines reach the file
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  int Start();
  int Loop();

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  const std::filesystem::path& userDataFolder() const { return dataDir_; }
  const std::filesystem::path& assetsFolder() const { return assetsDir_; }

 private:
  int Fail(int code, const std::string& line);
  int LoadScript();
  int EnterFirstScene();
  void IdleUntilSomethingHappens();

  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  std::vector<engine::LogStream::Token> sinks_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ScriptRunner> script_;
};

// Start then Loop; with SIGINT/SIGTERM turned into a quit request while it runs.
int RunGame(const Options& options);

}  // namespace app
