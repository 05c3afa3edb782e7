/*
 * Turns the command line into one action and returns its result as the exit code. Error, help,
 * version and level return from inside the switch; only Run breaks out of it and reaches the game
 * start below.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/LevelCommand.h"
#include "app/Options.h"
#include "app/Runtime.h"
#include "engine/audio/Audio.h"

int main(int argc, char** argv) {
  // Leaves out argv[0], the program name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedCommandLine parsed = app::ParseOptions(args);
  switch (parsed.action) {
    case app::ParsedCommandLine::Action::Error:
      // Goes to standard error, which keeps standard output for requested text.
      std::cerr << parsed.error << '\n';
      return app::kExitUsage;
    case app::ParsedCommandLine::Action::Help:
      std::cout << app::UsageText();
      return app::kExitOk;
    case app::ParsedCommandLine::Action::Version:
      std::cout << "isopaint " ISOPAINT_VERSION "\n";
      return app::kExitOk;
    case app::ParsedCommandLine::Action::Level:
      return app::RunLevelCommand(parsed.options.levelArgs, parsed.options);
    case app::ParsedCommandLine::Action::Run:
      break;
  }
  // The process ends with this run: its end need not wait for the audio thread.
  engine::LeaveAudioDeviceToProcessExit();
  return app::RunGame(parsed.options);
}
