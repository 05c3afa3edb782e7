// Internet checks: the library's connectivity reports turned into one process-wide flag, and the
// no-internet message window the game shows when an action needs a connection that is missing.
//
//   Internet                        CheckInternetAccess(url), StartInternetChecking(url, interval),
//                                   StopInternetChecking() on the bridge; events Succeeded and
//                                   NotEstablished from "onInternetConnection" (HandleInternetMessage:
//                                   exactly "true" is reachable, any other text is not)
//   InternetChecker                 follows the events into `isInternet` while active. On start, a
//                                   "release" build with a native library asks for a check every 5 s;
//                                   every other case counts as online: other build types, no build
//                                   settings, and no native library at all (the mock and log-only
//                                   bridges never answer, so a desktop would be offline forever).
//                                   One repeating check per process: the checker that began it
//                                   stops it when it is disabled or destroyed.
//   InternetCheckerMessageManager   the window `messageObj`; ShowMessage / CloseMessage;
//                                   Instance(engine): the stored one, or the first live one
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace ads {

struct Internet {
  static inline engine::Event<> Succeeded;
  static inline engine::Event<> NotEstablished;

  static void CheckInternetAccess(const std::string& url);
  static void StartInternetChecking(const std::string& url, int timeInterval);
  static void StopInternetChecking();
};

void HandleInternetMessage(std::string_view text);

class InternetChecker : public engine::Component {
 public:
  static inline bool isInternet = false;

  // True while a repeating check that a checker began runs (one per process at most).
  static bool repeatingCheck();
  static void ResetProcessState();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Begin();
  void End();

  engine::Event<>::Connection succeeded_ = 0, notEstablished_ = 0;
  bool startedOnce_ = false;
};

class InternetCheckerMessageManager : public engine::Component {
 public:
  engine::GameObject* messageObj = nullptr;
  bool isShowMessage = false;

  static InternetCheckerMessageManager* Instance(engine::Engine& engine);

  void ShowMessage();
  void CloseMessage();
};

}  // namespace ads
