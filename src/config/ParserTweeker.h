// ParserTweeker: settings of the start parser's configuration path, on a scene object.
//
//   shallUseDebug   the debug log writes its lines (off: progress lines are dropped)
//   shallDestroy    StartParser removes its object when it is done
//   timeToDestroy   game-time seconds StartParser waits before that, when it loads no scene
//
// The component copies its settings into the process-wide `current` when it is created and again
// every frame; the parser and StartParser read only `current`.
//
//   Debug(line)     writes an info line while current.shallUseDebug is on
//   Error(line)     writes an error line always: a fatal configuration fault must say why
#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace config::ConfigsParser {

struct ParserTweekerSettings {
  bool shallUseDebug = false;
  bool shallDestroy = false;
  float timeToDestroy = 1.f;
};

class ParserTweeker : public engine::Component {
 public:
  bool shallUseDebug = false;
  bool shallDestroy = false;
  float timeToDestroy = 1.f;

  using Settings = ParserTweekerSettings;
  static inline Settings current;

  static void Debug(std::string_view line);
  static void Error(std::string_view line);

  void Awake() override { Publish(); }
  void Update() override { Publish(); }

 private:
  void Publish() { current = {shallUseDebug, shallDestroy, timeToDestroy}; }

 public:
  static void ResetProcessState() { current = {}; }
};

}  // namespace config::ConfigsParser
