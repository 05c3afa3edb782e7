/*
 * Leaves the boot scene for one of the two scenes after it once start-up is over. OnEnable
 * connects three events to Load, and Start calls Load directly when start-up had already ended.
 * Load runs once, stops listening, then picks the target from the active build index and the
 * stored first-start value.
 */
#include "shell/InitSceneLoader.h"

#include "ads/QvEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "shell/CustomResourcesManager.h"
#include "shell/LazyInstance.h"

namespace shell {

namespace {
LazyInstance<InitSceneLoader> gInstance;
}

InitSceneLoader* InitSceneLoader::Instance(engine::Engine& engine) { return gInstance.Get(engine); }

engine::Event<>& InitSceneLoader::EndInitHook() {
  static engine::Event<> hook;
  return hook;
}

void InitSceneLoader::Start() {
  // A boot scene entered again finds start-up finished: its EndInit will not come again.
  if (isTest || CustomResourcesManager::isInit || ads::QvEvents::isInit) Load();
}

void InitSceneLoader::OnEnable() {
  // A chooser that has already loaded does not listen again when its object is enabled once more.
  if (subscribed_ || loaded_) return;
  // The events hold copies of this callback, so it carries a weak reference and does nothing once
  // the chooser is gone.
  auto load = [self = engine::Weak<InitSceneLoader>(this)] {
    if (InitSceneLoader* loader = self.get()) loader->Load();
  };
  endInit_ = EndInitHook().Connect(load);
  qvEventsEndInit_ = ads::QvEvents::EndInit.Connect(load);
  loaderEndInit_ = CustomResourcesManager::EndInit.Connect(load);
  subscribed_ = true;
}

void InitSceneLoader::OnDisable() {
  if (!subscribed_) return;
  EndInitHook().Disconnect(endInit_);
  ads::QvEvents::EndInit.Disconnect(qvEventsEndInit_);
  CustomResourcesManager::EndInit.Disconnect(loaderEndInit_);
  subscribed_ = false;
}

void InitSceneLoader::Load() {
  // Once: the isTest path and the two events may all arrive.
  if (loaded_) return;
  loaded_ = true;
  OnDisable();
  engine::Prefs& prefs = engine().prefs();
  const int here = engine().activeScene().buildIndex;
  // With the boot scene at index 0, a stored 1 leads to scene 1; a first launch stores the 1 and
  // goes to scene 2.
  if (isActiveStartScene && prefs.GetInt(kFirstStartKey, 0) == 1) {
    engine().LoadScene(here + 1);
    return;
  }
  if (isActiveStartScene) prefs.SetInt(kFirstStartKey, 1);
  engine().LoadScene(here + 2);
}

}  // namespace shell
