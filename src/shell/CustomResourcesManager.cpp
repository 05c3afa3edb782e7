/*
 * Boots the plug-ins in a fixed order. Awake claims the single instance and waits for the
 * configuration; LoadPlugin then copies its values, pushes them out, creates the listed plug-ins
 * and reaches StartApp, which may change scene and announces the end. What differs between
 * plug-ins sits in the Plugins table, whose entries carry the enable switch, the factory and the
 * menu hooks. The static flags and EndInit belong to the process and outlast a single loader.
 */
#include "shell/CustomResourcesManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "config/QvParseJsonConfig.h"
#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Gui.h"
#include "logging/QvLogger.h"
#include "logging/QvLoggerConsole.h"

namespace shell {

namespace {

namespace qv = config::QvConfigsParser;

// Weak, so a destroyed loader reads as null and the next one to awake can take its place.
engine::Weak<CustomResourcesManager> gInstance;

const logging::QvLogger& Logger() {
  static const logging::QvLogger logger = logging::QvLogger::GetInstance("CustomResourceManager: ");
  return logger;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

CustomResourcesManager* CustomResourcesManager::Instance() { return gInstance.get(); }

// An empty callback is dropped. Once isInit is set the callback runs inside this call, so callers
// must be ready for both an immediate and a later run.
void CustomResourcesManager::isInitPlugin(std::function<void()> callback) {
  if (!callback) return;
  if (isInit)
    callback();
  else
    EndInit.Connect(std::move(callback));
}

// Clears only the process-wide state: a loader that still lives is not destroyed, but Instance no
// longer returns it.
void CustomResourcesManager::ResetProcessState() {
  gInstance.reset();
  isInit = false;
  isLoading = false;
  isLoadScript = false;
  EndInit.DisconnectAll();
}

std::vector<engine::GameObject*> CustomResourcesManager::pluginObjects() const {
  std::vector<engine::GameObject*> out;
  for (const auto& c : created_)
    if (auto* component = c.get(); component && !component->gameObject().IsDestroyed()) out.push_back(&component->gameObject());
  return out;
}

void CustomResourcesManager::Awake() {
  // A second loader removes its own object and leaves before it touches the configuration;
  // duplicate_ keeps its Update and OnGUI idle should they still run.
  if (CustomResourcesManager* live = gInstance.get(); live && live != this) {
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  gInstance = this;
  engine().DontDestroyOnLoad(&gameObject());
  qv::QvParseJsonConfig::Create(engine());
  // The gate may open after this loader is gone, so the callback holds a weak reference and then
  // does nothing.
  qv::QvParseJsonConfig::isParseEnd([self = engine::Weak<CustomResourcesManager>(this)] {
    if (CustomResourcesManager* loader = self.get()) loader->LoadPlugin();
  });
  pluginsNames += "    Qv Configs Parser\n";
  // These hooks run for every table entry that has one, whether or not its plug-in is created
  // later.
  for (const Plugin& p : Plugins())
    if (p.enableCustomCode) p.enableCustomCode();
  ThrowParameters();
}

void CustomResourcesManager::ThrowParameters() const {
  // Update comes here every frame, so the string is assigned only when it differs.
  if (content::CustomResourcesManagerAssetBundles::nextSceneName != assetBundlesNextSceneName)
    content::CustomResourcesManagerAssetBundles::nextSceneName = assetBundlesNextSceneName;
  // Content downloader and advertising/analytics values join with their plug-ins (their entries).
  for (const Plugin& p : Plugins())
    if (p.throwParameters) p.throwParameters(*this);
}

void CustomResourcesManager::Update() {
  if (!duplicate_) ThrowParameters();
}

void CustomResourcesManager::OnApplicationInactive() {
  // The advertising manager's application-inactive event; nothing listens until it exists.
}

void CustomResourcesManager::LoadPlugin() {
  // Turns away a call that arrives while loading is in progress.
  if (isLoading) return;
  isLoading = true;
  const auto& project = qv::QvProjectInfoInside::Instance();
  const auto& build = qv::QvBuildParamsInside::Instance();
  qvEventsAutoInterstitial = !project.disableAutoInterstitial;
  qvEventsAdAtStart = project.advertisingAtTheStart;
  qvEventsStartScreenOpacity = project.startScreenOpacity;
  if (project.enableQvLoggerConsole) {
    // The text is a truth value: "false" must not turn the console on.
    if (const auto on = qv::ReadTruthText(*project.enableQvLoggerConsole))
      enableLogConsole = *on;
    else
      Logger().LogWarning("enable_qvlogger_console \"" + *project.enableQvLoggerConsole +
                          "\" is neither true nor false; the console setting is left as it is");
  }
  // Text that reads as neither true nor false leaves debugMenu as it was, without a warning.
  if (project.customCodeDebug && !project.customCodeDebug->empty())
    if (const auto on = qv::ReadTruthText(*project.customCodeDebug)) debugMenu = *on;
  if (project.debugModeForPlugins)
    for (const std::string& name : *project.debugModeForPlugins) {
      // The whole name: a partial or empty one ("", "qv") must not switch a debug mode on.
      const std::string wanted = Lower(name) + "debugmode";
      // "Tallimo" becomes "tallimodebugmode" and matches; "Tallim" becomes "tallimdebugmode" and
      // is ignored.
      if (wanted == "tallimodebugmode")
        tallimoDebugMode = true;
      else if (wanted == "qveventsdebugmode")
        qvEventsDebugMode = true;
    }
  if (qvEventsAutoInterstitial && project.autoInterstitialScenes)
    qvEventsAutoInterstitialScenes = ads::AutoInterstitialScene::UpdateList(qvEventsAutoInterstitialScenes, false);
  ThrowParameters();  // the plug-ins start with the configuration's values, not the defaults
  LoadClassesByResources();
  MakeItems();
  if (isLoadScript) return;
  isLoadScript = true;
  // In a test build with the event console the start step waits 0.2 s in a task, so isLoading is
  // already false when StartApp runs.
  if (project.eventConsole && build.build_type && *build.build_type == "test")
    StartTask(StartAppLater());
  else
    StartApp();
  isLoading = false;
}

void CustomResourcesManager::LoadClassesByResources() {
  classes = engine().resources().List(CUSTOM_ITEM_PATH);
  // MakeItems follows the list order, so {A, QvLoggerConsole, B} must become {A, B,
  // QvLoggerConsole} for the console to be created last.
  if (auto it = std::find(classes.begin(), classes.end(), "QvLoggerConsole"); it != classes.end()) {
    classes.erase(it);
    classes.push_back("QvLoggerConsole");
  }
}

void CustomResourcesManager::MakeItems() {
  // Asset bundles have their own switch and do not depend on a resource being listed in classes.
  if (enableAssetBundles) {
    try {
      // On the loader's own object, which outlives every scene; it starts itself.
      gameObject().AddComponent<content::CustomResourcesManagerAssetBundles>();
    } catch (const std::exception& e) {
      Logger().LogException(e);
    }
  }
  for (const std::string& name : classes) {
    const Plugin* plugin = FindPlugin(name);
    // The enabled entry is a pointer to a data member of this class, read here on this loader. A
    // resource without a table entry, or with its switch off, is skipped.
    if (!plugin || !(this->*(plugin->enabled))) continue;
    // Caught per plug-in, so one that throws is logged and the rest are still created.
    try {
      engine::GameObject* object = engine().CreateObject(plugin->objectName);
      engine().DontDestroyOnLoad(object);
      created_.emplace_back(plugin->create(*object));
      pluginsNames += "    " + plugin->displayName + "\n";
    } catch (const std::exception& e) {
      Logger().LogException(e);
    }
  }
  // Drops the newline after the last name.
  if (!pluginsNames.empty()) pluginsNames.pop_back();
  Logger().Log("Starts with plugins:\n" + pluginsNames);
}

engine::Task CustomResourcesManager::StartAppLater() {
  co_await engine::WaitForSeconds{0.2f};
  StartApp();
}

void CustomResourcesManager::StartApp() {
  // The scene changes only while the boot scene is still the active one and asset bundles have no
  // next scene of their own. A failed load is logged, and start-up still completes.
  if (shouldLoadNextScene && (!enableAssetBundles || assetBundlesNextSceneName.empty()) &&
      engine().activeScene().name == customCodeSceneName) {
    if (!engine().LoadScene(1)) Logger().LogError("the start step could not load the scene at build index 1");
  }
  // Listeners run before isInit turns true, so during the raise they still read it as false.
  EndInit.Raise();
  isInit = true;
  logging::QvLoggerConsole::customCodeIsInit = true;
}

void CustomResourcesManager::OnGUI() {
  if (duplicate_ || !debugMenu || !engine::Gui::Active()) return;
  DrawDebugMenu();
}

void CustomResourcesManager::DrawDebugMenu() {
  const engine::Vec2 screen = engine::Gui::Size();
  if (debugMenuState == DebugMenuState::Main) {
    DrawMainPage(screen);
    return;
  }
  for (const Plugin& p : Plugins())
    if (p.page == debugMenuState && p.drawDebugMenu) p.drawDebugMenu();
  // The bottom right cell of the menu. Its height alone serves as the bottom edge because MenuRect
  // starts at y 0. The sizes are those of the last main page drawn.
  const engine::Rect exit{MenuRect.x + MenuRect.w - float(dx), MenuRect.h - float(dy), float(dx), float(dy)};
  if (engine::Gui::Button(exit, "Exit")) {
    // The close hooks run before the state changes, since the loop matches on the page being left.
    for (const Plugin& p : Plugins())
      if (p.page == debugMenuState && p.closeDebugMenu) p.closeDebugMenu();
    debugMenuState = DebugMenuState::Main;
  }
}

void CustomResourcesManager::DrawMainPage(engine::Vec2 screen) {
  using engine::Gui;
  // Drawing the main page switches both debug modes on, and leaving it does not switch them off.
  tallimoDebugMode = true;
  qvEventsDebugMode = true;
  const int width = int(screen.x), height = int(screen.y);
  // Integer cells: on a 1920 by 1080 screen dx is 1920 / 6 = 320 and dy is 1080 / 8 = 135. The
  // menu is then 960 by 675 at x 960, and the font is 675 / 18 = 37.5, cut to 37.
  dx = width / (2 * gridX);
  dy = height / (gridY + 2);
  MenuRect = {float(width / 2), 0, float(gridX * dx), float(5 * dy)};
  const float font = float(int(std::min(MenuRect.h, MenuRect.w) / 18));
  Gui::Box(MenuRect, engine::Color::FromBytes(0x20, 0x24, 0x2C, 0xE0));
  Gui::Label({MenuRect.x + 10, MenuRect.y + 10, MenuRect.w - 20, font * 4},
             "Custom Code Debug Menu\nPlugin: Custom Code\nCurrent Position: Plugins", font);
  const Plugin* tallimo = FindPlugin("EventManager");
  const Plugin* events = FindPlugin("QvEvents");
  const bool showTallimo = enableTallimo && tallimo;
  const bool showEvents = enableQvEvents && events;
  auto open = [this](const Plugin& p) {
    debugMenuState = p.page;
    if (p.openDebugMenu) p.openDebugMenu();
  };
  if (showTallimo && Gui::Button({MenuRect.x, MenuRect.y + float(dy), float(dx), float(dy)}, "Tallimo", font)) open(*tallimo);
  if (showEvents && Gui::Button({MenuRect.x + float(dx), MenuRect.y + float(dy), float(dx), float(dy)}, "QvEvents", font))
    open(*events);
  if (!showTallimo && !showEvents)
    Gui::Label({MenuRect.x, float(2 * dy), MenuRect.w, float(4 * dy)}, "No compatible plugins enabled", font,
               engine::TextAlign::Center);
}

}  // namespace shell
