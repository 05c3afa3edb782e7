/*
 * Registers the console component and binds eight of its members to field names. The names are
 * separate strings, so renaming a member in C++ leaves its registered name unchanged until the
 * string is edited as well.
 */
#include "logging/LoggingTypes.h"

#include "engine/core/Registry.h"
#include "logging/QvLoggerConsole.h"

namespace logging {

void RegisterLoggingTypes() {
  auto& r = engine::Registry::Instance();
  r.Register<QvLoggerConsole>("QvLoggerConsole", [](engine::TypeBuilder<QvLoggerConsole>& t) {
    t.Field("enableConsole", &QvLoggerConsole::enableConsole);
    t.Field("fontSize", &QvLoggerConsole::fontSize);
    t.Field("useTimestamp", &QvLoggerConsole::useTimestamp);
    t.Field("lightweight", &QvLoggerConsole::lightweight);
    t.Field("shakeAcceleration", &QvLoggerConsole::shakeAcceleration);
    t.Field("visible", &QvLoggerConsole::visible);
    t.Field("isCollapsed", &QvLoggerConsole::isCollapsed);
    t.Field("showStackTrace", &QvLoggerConsole::showStackTrace);
  });
}

}  // namespace logging
