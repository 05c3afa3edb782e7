/*
 * Registers a script command that writes a log line and a dump provider that shows the console and
 * its lines. The command checks its arguments first and returns a step that does the logging when
 * the script reaches it. The provider takes the switches from the console instance and the lines
 * from a snapshot of the lists. Instance and lists are tested for absence separately, so either
 * can be reported without the other.
 */
#include "app/ConsoleDump.h"

#include "app/Dump.h"
#include "app/Script.h"
#include "logging/ConsoleLogs.h"
#include "logging/QvLogger.h"
#include "logging/QvLoggerConsole.h"

namespace app {

namespace {

using Alloc = rapidjson::Document::AllocatorType;

rapidjson::Value Str(const std::string& text, Alloc& a) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a);
}

rapidjson::Value Entries(const std::vector<logging::Log>& list, Alloc& a) {
  rapidjson::Value out(rapidjson::kArrayType);
  for (const auto& l : list) {
    rapidjson::Value e(rapidjson::kObjectType);
    e.AddMember("timestamp", Str(l.timestamp, a), a);
    e.AddMember("message", Str(l.message, a), a);
    // StringRef stores only the pointer, so the text LogTypeName returns has to outlive the
    // document; timestamp and message are copied instead.
    e.AddMember("type", rapidjson::StringRef(engine::LogTypeName(l.type)), a);
    e.AddMember("count", l.logCount, a);
    out.PushBack(e, a);
  }
  return out;
}

}  // namespace

void RegisterConsoleDump() {
  ScriptCommands::Global().Add({"log", "log error|warning|info TEXT", 2, 2,
                                [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                                  const std::string kind = args[0], text = args[1];
                                  // A wrong kind is refused before any step exists: the error text
                                  // is set and an empty step returned. The step below can
                                  // therefore treat whatever is neither error nor warning as info.
                                  if (kind != "error" && kind != "warning" && kind != "info") {
                                    error = "log: the kind is error, warning or info, not \"" + kind + "\"";
                                    return {};
                                  }
                                  // The step runs after this function has returned, so kind and
                                  // text are captured by value and nothing refers back to args.
                                  return [=](ScriptContext&) {
                                    const auto& logger = logging::QvLogger::Logger();
                                    if (kind == "error") logger.LogError(text);
                                    else if (kind == "warning") logger.LogWarning(text);
                                    else logger.Log(text);
                                    return StepResult::Done;
                                  };
                                }});
  DumpProviders::Global().Add("console", [](engine::Engine&, rapidjson::Value& out, Alloc& a) {
    using logging::QvLoggerConsole;
    out.SetObject();
    const QvLoggerConsole* console = QvLoggerConsole::Instance();
    out.AddMember("exists", console != nullptr, a);
    out.AddMember("enableConsole", console && console->enableConsole, a);
    out.AddMember("visible", console && console->visible, a);
    // With no console half is false, so windowSize still reads "FullScreen"; only exists tells the
    // two cases apart.
    const bool half = console && console->windowSize == QvLoggerConsole::WindowSize::HalfSize;
    out.AddMember("windowSize", rapidjson::StringRef(half ? "HalfSize" : "FullScreen"), a);
    out.AddMember("isCollapsed", console && console->isCollapsed, a);
    out.AddMember("showStackTrace", console && console->showStackTrace, a);
    out.AddMember("subscribed", logging::QvLogger::HandleLogSubscribed(), a);
    // One snapshot feeds both arrays, so logs and collapsedLogs come from the same call and share
    // the same exist flag.
    const auto lists = logging::ConsoleLogs::Snapshot();
    out.AddMember("logs", lists.exist ? Entries(lists.logs, a) : rapidjson::Value(), a);
    out.AddMember("collapsedLogs", lists.exist ? Entries(lists.collapsedLogs, a) : rapidjson::Value(), a);
  });
}

}  // namespace app
