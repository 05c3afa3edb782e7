#include "shell/Plugins.h"

#include "config/CustomQualitySetup.h"
#include "engine/core/Object.h"
#include "logging/QvLoggerConsole.h"
#include "shell/CustomResourcesManager.h"

namespace shell {

namespace {

Plugin QualitySetupPlugin() {
  using config::CustomQualitySetup;
  return {.resource = "CustomQualitySetup",
          .displayName = "Custom Quality Setup",
          .objectName = "CustomQualitySetup",
          .enabled = &CustomResourcesManager::enableCustomQualitySetup,
          .create = [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<CustomQualitySetup>(); },
          .enableCustomCode = [] { CustomQualitySetup::customCodeEnable = true; },
          .throwParameters =
              [](const CustomResourcesManager& m) {
                if (CustomQualitySetup::ccCustomMode != m.cqsCustomMode) CustomQualitySetup::ccCustomMode = m.cqsCustomMode;
              }};
}

Plugin LoggerConsolePlugin() {
  using logging::QvLoggerConsole;
  return {.resource = "QvLoggerConsole",
          .displayName = "Qv Logger",
          .objectName = "QvLogger",
          .enabled = &CustomResourcesManager::enableQvLogger,
          .create = [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<QvLoggerConsole>(); },
          .enableCustomCode = [] { QvLoggerConsole::customCodeEnable = true; },
          .throwParameters =
              [](const CustomResourcesManager& m) {
                if (QvLoggerConsole::ccEnableConsole != m.enableLogConsole) QvLoggerConsole::ccEnableConsole = m.enableLogConsole;
                if (QvLoggerConsole::ccFontSize != m.consoleFontSize) QvLoggerConsole::ccFontSize = m.consoleFontSize;
                if (QvLoggerConsole::ccToggleKey != m.consoleToggleKey) QvLoggerConsole::ccToggleKey = m.consoleToggleKey;
                if (QvLoggerConsole::ccShakeAcceleration != m.consoleShakeAcceleration)
                  QvLoggerConsole::ccShakeAcceleration = m.consoleShakeAcceleration;
              }};
}

}  // namespace

const std::vector<Plugin>& Plugins() {
  // The advertising manager (resource "QvEvents", object "QvEvents", page QvEvents) and the
  // analytics manager (resource "EventManager", object "Tallimo", page Tallimo) join here.
  static const std::vector<Plugin> table{QualitySetupPlugin(), LoggerConsolePlugin()};
  return table;
}

const Plugin* FindPlugin(std::string_view resource) {
  for (const Plugin& p : Plugins())
    if (p.resource == resource) return &p;
  return nullptr;
}

}  // namespace shell
