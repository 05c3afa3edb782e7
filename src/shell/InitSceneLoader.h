// InitSceneLoader: the boot scene's next-scene chooser. From the second launch on it passes through
// the start scene (build index + 1); the first launch skips it (build index + 2).
//
//   isTest               run Load when the component starts, without waiting for the advertising
//                        manager
//   isActiveStartScene   the start scene is in use; off: it is skipped on every launch and the
//                        first-launch key is never written
//   Load()               isActiveStartScene and stored "firstStart" = 1: active build index + 1;
//                        else (storing "firstStart" = 1 when isActiveStartScene) active index + 2
//   Instance(engine)     the stored chooser, or the first live one in the loaded scenes
//
// While its object is active, Load listens to the advertising manager's EndInit (QvEvents), to
// EndInitHook() (a test seam) and to the start-up loader's EndInit, whichever comes first: with
// the advertising plug-in absent or disabled the boot scene still leaves. Load runs at most once
// per chooser (isTest, either event) and then stops listening.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace shell {

class InitSceneLoader : public engine::Component {
 public:
  static constexpr const char* kFirstStartKey = "firstStart";

  bool isTest = false;
  bool isActiveStartScene = false;

  static InitSceneLoader* Instance(engine::Engine& engine);
  // The process-wide seam for the advertising manager's EndInit.
  static engine::Event<>& EndInitHook();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  void Load();

 private:
  engine::Event<>::Connection endInit_ = 0;
  engine::Event<>::Connection loaderEndInit_ = 0;
  engine::Event<>::Connection qvEventsEndInit_ = 0;
  bool subscribed_ = false;
  bool loaded_ = false;
};

}  // namespace shell
