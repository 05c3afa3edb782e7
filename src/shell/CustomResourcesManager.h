// CustomResourcesManager: the start-up plug-in loader, the first component of the boot scene
// "SceneCustomCode", alive for the whole process. It creates the configuration parser, waits on
// its isParseEnd gate, copies a few configuration values, creates the plug-ins named by the
// resources of "CustomCode" (the console always last), runs the start step and raises EndInit. It
// pushes its settings into the plug-ins' cc values every frame and draws the debug menu.
//
//   Instance() / isInit / EndInit / isInitPlugin(cb)   the live loader; start-up has finished;
//                                                      raised once by the start step; cb now or then
//   classes / pluginsNames / debugMenuState            what was found, what was created, the page
//   ThrowParameters()                                  the push into the plug-ins' cc values
//   OnApplicationInactive()                            forwarded to the advertising manager
//   ResetProcessState()                                for tests and tools running many engines
//
// Each plug-in object is marked to survive scene changes when the loader creates it: created in
// the parser's web-request task, it would otherwise go with the start step's scene change before
// it ever started. The configuration's values are pushed once before the plug-ins are created, so
// they start with them rather than with the defaults.
#pragma once

#include <string>
#include <vector>

#include "ads/AutoInterstitialScene.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/input/Input.h"
#include "shell/Plugins.h"

namespace shell {

class CustomResourcesManager : public engine::Component {
 public:
  static constexpr const char* CUSTOM_ITEM_PATH = "CustomCode";
  static constexpr int gridX = 3;
  static constexpr int gridY = 6;

  // Settings (scene setup).
  std::string customCodeSceneName = "SceneCustomCode";
  bool shouldLoadNextScene = true;
  bool debugMenu = false;
  std::string assetBundlesNextSceneName;
  bool tallimoDebugMode = false;
  bool qvEventsAutoInterstitial = true;
  ads::AutoInterstitialScene::List qvEventsAutoInterstitialScenes;  // null: none
  bool qvEventsAdAtStart = true;
  float qvEventsStartScreenOpacity = 0.95f;
  bool qvEventsDebugMode = false;
  bool qvEventsAutoPause = false;
  bool enableLogConsole = false;
  int consoleFontSize = 25;
  engine::KeyCode consoleToggleKey = engine::KeyCode::BackQuote;
  float consoleShakeAcceleration = 5;
  bool cqsCustomMode = false;
  bool enableAssetBundles = false;
  bool enableTallimo = true;
  bool enableQvEvents = true;
  bool enableQvLogger = true;
  bool enableCustomQualitySetup = true;

  // Working state.
  std::string pluginsNames;
  std::vector<std::string> classes;
  DebugMenuState debugMenuState = DebugMenuState::Main;
  engine::Rect MenuRect{};
  int dx = 0;
  int dy = 0;

  static inline bool isInit = false;
  static inline bool isLoading = false;
  static inline bool isLoadScript = false;
  static inline engine::Event<> EndInit;

  static CustomResourcesManager* Instance();
  static void isInitPlugin(std::function<void()> callback);
  static void ResetProcessState();
  // The objects of the plug-ins the loader created, in creation order (gone ones skipped).
  std::vector<engine::GameObject*> pluginObjects() const;

  void ThrowParameters() const;
  void OnApplicationInactive();

  void Awake() override;  // Init
  void Update() override;
  void OnGUI() override;

 private:
  void LoadPlugin();
  void LoadClassesByResources();
  void MakeItems();
  void StartApp();
  engine::Task StartAppLater();
  void DrawDebugMenu();
  void DrawMainPage(engine::Vec2 screen);

  bool duplicate_ = false;
  std::vector<engine::Weak<engine::Component>> created_;
};

}  // namespace shell
