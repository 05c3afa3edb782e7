// WebParseJsonConfig: the start parser's reader of the two configuration files (namespace
// ConfigsParser). It takes only the languages and the build type, reads each file once per
// process and raises `Init` when both have loaded. A faulty file asks the application to quit.
//
//   instance / isInit / Init       the one live parser; true once both files loaded; raised once
//   isParseEnd(callback)           runs `callback` now if isInit, else once when both files load
//   GetProjectInfo/GetBuildParams  a snapshot when that file has loaded, else nullopt
//   parseProjectInfo/parseBuildParams(text, store)
//                                  the file readers (pure apart from the debug log): fill `store`,
//                                  false when the file is faulty
//   dataFolder                     where the files are: a folder or a URL ("file:///…", "http://…");
//                                  empty: the packaged data folder beside the resources root
//   FilePath(engine, name)         the folder and `name` joined
//   ResetProcessState()            back to "not started", for tests and tools running many engines
//
// Each file is read by its own task, the build file first: a path holding "://" goes through a
// WebRequest polled once a frame, any other path is read from disk at once. Log lines go through
// ParserTweeker: progress only with its debug log on, faults always.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigsParserTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Engine;
}

namespace config::ConfigsParser {

inline constexpr std::string_view kBuildFileName = "qv_builds.txt";
inline constexpr std::string_view kProjectFileName = "qv_project.txt";

class WebParseJsonConfig : public engine::Component {
 public:
  static inline engine::Weak<WebParseJsonConfig> instance;
  static inline bool isInit = false;
  static inline engine::Event<> Init;
  static inline std::string dataFolder;

  static void isParseEnd(std::function<void()> callback);
  static std::optional<ProjectInfo> GetProjectInfo();
  static std::optional<BuildParams> GetBuildParams();

  static bool parseProjectInfo(std::string_view text, ProjectInfoInside& store);
  static bool parseBuildParams(std::string_view text, BuildParamsInside& store);

  static std::string FilePath(engine::Engine& engine, std::string_view name);
  static void ResetProcessState();

  void Awake() override;
  void Start() override;

 private:
  engine::Task LoadFile(std::string name);
  static void EndInit();

  static inline bool started_ = false;  // loading happens once per process
  bool duplicate_ = false;
};

}  // namespace config::ConfigsParser
