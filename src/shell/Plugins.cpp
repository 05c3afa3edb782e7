/*
 * Describes the four optional managers as rows of one table, so that code can handle them alike
 * without knowing their classes. A row holds names, a pointer to the loader's enable switch and
 * functions that create the component, turn on its custom-code mode and copy the loader's settings
 * into its static fields. Two rows also carry a debug menu page. Plugins() builds the table once,
 * and FindPlugin searches it by resource name.
 */
#include "shell/Plugins.h"

#include "ads/QvEvents.h"
#include "analytics/EventManager.h"
#include "config/CustomQualitySetup.h"
#include "engine/core/Object.h"
#include "logging/QvLoggerConsole.h"
#include "shell/CustomResourcesManager.h"

namespace shell {

namespace {

// The lambdas capture nothing; they work on the manager's static members or on the object passed
// in, so the row can exist before any manager does.
Plugin QvEventsPlugin() {
  using ads::QvEvents;
  // Designated initializers have to follow the order in which Plugin declares its members. The
  // enabled entry is a pointer to member and yields a value only together with a particular
  // loader.
  return {.resource = "QvEvents",
          .displayName = "Qv Events",
          .objectName = "QvEvents",
          .enabled = &CustomResourcesManager::enableQvEvents,
          .create = [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<QvEvents>(); },
          .enableCustomCode = [] { QvEvents::customCodeEnable = true; },
          .throwParameters =
              [](const CustomResourcesManager& m) {
                // Here and below, a setting is assigned only when it differs from the current
                // value, so repeating the call with the same loader settings writes nothing.
                if (QvEvents::ccDebugMode != m.qvEventsDebugMode) QvEvents::ccDebugMode = m.qvEventsDebugMode;
                if (QvEvents::ccAutoInterstitial != m.qvEventsAutoInterstitial)
                  QvEvents::ccAutoInterstitial = m.qvEventsAutoInterstitial;
                if (QvEvents::ccAutoInterstitialScenes != m.qvEventsAutoInterstitialScenes)
                  QvEvents::ccAutoInterstitialScenes = m.qvEventsAutoInterstitialScenes;
                if (QvEvents::ccAdAtStart != m.qvEventsAdAtStart) QvEvents::ccAdAtStart = m.qvEventsAdAtStart;
                if (QvEvents::ccStartScreenOpacity != m.qvEventsStartScreenOpacity)
                  QvEvents::ccStartScreenOpacity = m.qvEventsStartScreenOpacity;
                if (QvEvents::ccAutoPause != m.qvEventsAutoPause) QvEvents::ccAutoPause = m.qvEventsAutoPause;
              },
          .page = DebugMenuState::QvEvents,
          .openDebugMenu = [] { QvEvents::ccDebugMenu = true; },
          .drawDebugMenu = [] { QvEvents::DrawDebugMenu(); },
          .closeDebugMenu = [] { QvEvents::CloseDebugMenu(); }};
}

// This row names no page and no debug menu functions, so those members keep the values Plugin
// gives them by default. Code that walks the table must allow for rows without a menu.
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
                // The one loader setting this manager takes.
                if (CustomQualitySetup::ccCustomMode != m.cqsCustomMode) CustomQualitySetup::ccCustomMode = m.cqsCustomMode;
              }};
}

Plugin TallimoPlugin() {
  using analytics::Tallimo::EventManager;
  // The three names differ in use: FindPlugin compares only the resource, so "EventManager" finds
  // this row while "Tallimo" finds none.
  return {.resource = "EventManager",
          .displayName = "Tallimo",
          .objectName = "Tallimo",
          .enabled = &CustomResourcesManager::enableTallimo,
          .create = [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<EventManager>(); },
          .enableCustomCode =
              [] {
                // Unlike the other rows, this one also hands the loader a callback, so enabling
                // custom code does more than set a flag.
                EventManager::customCodeEnable = true;
                // Start-up ending with no manager to load ends the caching of events.
                CustomResourcesManager::isInitPlugin([] { EventManager::StartupFinished(); });
              },
          .throwParameters =
              [](const CustomResourcesManager& m) {
                // The debug mode is the only loader setting copied here; the menu flag is set
                // separately by openDebugMenu.
                if (EventManager::ccDebugMode != m.tallimoDebugMode) EventManager::ccDebugMode = m.tallimoDebugMode;
              },
          .page = DebugMenuState::Tallimo,
          .openDebugMenu = [] { EventManager::ccDebugMenu = true; },
          .drawDebugMenu = [] { EventManager::DrawDebugMenu(); },
          .closeDebugMenu = [] { EventManager::CloseDebugMenu(); }};
}

// Has no debug menu page either; its settings concern the log console only.
Plugin LoggerConsolePlugin() {
  using logging::QvLoggerConsole;
  // The object is named "QvLogger", but a lookup needs the resource name "QvLoggerConsole".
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
                // Compared for exact equality, which is enough here: the static field holds an
                // unmodified copy after the first transfer.
                if (QvLoggerConsole::ccShakeAcceleration != m.consoleShakeAcceleration)
                  QvLoggerConsole::ccShakeAcceleration = m.consoleShakeAcceleration;
              }};
}

}  // namespace

const std::vector<Plugin>& Plugins() {
  // Built on the first call and constant from then on, so references and row pointers handed out
  // stay valid until the program ends. The order written here is the order in which callers walk
  // the rows.
  static const std::vector<Plugin> table{QvEventsPlugin(), QualitySetupPlugin(), TallimoPlugin(), LoggerConsolePlugin()};
  return table;
}

const Plugin* FindPlugin(std::string_view resource) {
  // A plain scan is enough for four rows. The match is exact and case-sensitive, so "qvevents"
  // does not find "QvEvents".
  for (const Plugin& p : Plugins())
    if (p.resource == resource) return &p;
  // An unknown name gives nullptr, which the caller has to check before using the row.
  return nullptr;
}

}  // namespace shell
