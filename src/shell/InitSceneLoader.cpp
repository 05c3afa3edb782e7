#include "shell/InitSceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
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
  if (isTest) Load();
}

void InitSceneLoader::OnEnable() {
  if (subscribed_) return;
  endInit_ = EndInitHook().Connect([self = engine::Weak<InitSceneLoader>(this)] {
    if (InitSceneLoader* loader = self.get()) loader->Load();
  });
  subscribed_ = true;
}

void InitSceneLoader::OnDisable() {
  if (!subscribed_) return;
  EndInitHook().Disconnect(endInit_);
  subscribed_ = false;
}

void InitSceneLoader::Load() {
  engine::Prefs& prefs = engine().prefs();
  const int here = engine().activeScene().buildIndex;
  if (isActiveStartScene && prefs.GetInt(kFirstStartKey, 0) == 1) {
    engine().LoadScene(here + 1);
    return;
  }
  if (isActiveStartScene) prefs.SetInt(kFirstStartKey, 1);
  engine().LoadScene(here + 2);
}

}  // namespace shell
