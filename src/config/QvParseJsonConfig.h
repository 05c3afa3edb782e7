// QvParseJsonConfig: the reader of the two configuration files "qv_builds.txt" and
// "qv_project.txt" (namespace QvConfigsParser), on the object "QvConfigsParser". It reads both
// once per process, checks them, fills the stores and raises `Init` once when both have loaded.
// A faulty file is fatal: one error line ("QvConfigParser: " + what is wrong), then a quit with a
// failure status, and `Init` is never raised.
//
//   instance / isInit / Init       the one live parser; true once both files loaded; raised once
//   isParseEnd(callback)           runs `callback` now if isInit, else once when both files load
//   GetQvBuildParams/GetQvProjectInfo
//                                  a snapshot when that file has loaded, else nullopt
//   parseBuildParams/parseProjectInfo(text, store)
//                                  the file readers: fill `store` in the files' key order, false
//                                  (with the error logged) when the file is faulty
//   Ensure(engine)                 the live parser, or a new object "QvConfigsParser" with one
//   Create(engine)                 a new object "QvConfigsParser" with a parser, unchecked (a
//                                  duplicate removes itself when it starts)
//   dataFolder                     a folder or an address ("file:///…", "http://…"); empty: the
//                                  packaged data folder beside the resources root
//   ResetProcessState()            back to "not started", for tests and tools running many engines
//
// Each file is read by its own task, the build file first: a path holding "://" goes through a
// web request polled once a frame (a failed request is a read failure), any other path is read
// from disk at once. Files larger than kMaxFileBytes are refused.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/QvConfigTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Engine;
}

namespace config::QvConfigsParser {

inline constexpr std::string_view kBuildFile = "qv_builds.txt";
inline constexpr std::string_view kProjectFile = "qv_project.txt";
inline constexpr std::string_view kObjectName = "QvConfigsParser";
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

class QvParseJsonConfig : public engine::Component {
 public:
  static inline engine::Weak<QvParseJsonConfig> instance;
  static inline bool isInit = false;
  static inline engine::Event<> Init;
  static inline std::string dataFolder;

  static void isParseEnd(std::function<void()> callback);
  static std::optional<QvBuildParams> GetQvBuildParams();
  static std::optional<QvProjectInfo> GetQvProjectInfo();

  static bool parseBuildParams(std::string_view text, QvBuildParamsInside& store);
  static bool parseProjectInfo(std::string_view text, QvProjectInfoInside& store);

  static QvParseJsonConfig* Ensure(engine::Engine& engine);
  static QvParseJsonConfig* Create(engine::Engine& engine);
  static std::string FilePath(engine::Engine& engine, std::string_view name);
  static bool failed() { return failed_; }
  static void ResetProcessState();

  void Start() override;

 private:
  engine::Task LoadFile(std::string name);
  void Fail();
  static void EndInit();

  static inline bool started_ = false;  // loading happens once per process
  static inline bool failed_ = false;
};

}  // namespace config::QvConfigsParser
