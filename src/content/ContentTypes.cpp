/*
 * Fills the engine's registry with three component types, each with a callback that binds text
 * names to members. The strings are independent of the C++ names, so the compiler catches no
 * mismatch when one side is renamed.
 */
#include "content/ContentTypes.h"

#include "content/AssetBundlesLoadingScreen.h"
#include "content/ContentSceneLink.h"
#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

void RegisterContentTypes() {
  auto& r = engine::Registry::Instance();
  r.Register<CustomResourcesManagerAssetBundles>(
      "CustomResourcesManagerAssetBundles", [](engine::TypeBuilder<CustomResourcesManagerAssetBundles>& t) {
        // The text name differs from the member on purpose: nextSceneName is a static shared by
        // the whole process, so the value set per object lives in sceneNextSceneName.
        t.Field("nextSceneName", &CustomResourcesManagerAssetBundles::sceneNextSceneName);
        t.Field("packagesCount", &CustomResourcesManagerAssetBundles::packagesCount);
      });
  r.Register<AssetBundlesLoadingScreen>("AssetBundlesLoadingScreen", [](engine::TypeBuilder<AssetBundlesLoadingScreen>& t) {
    t.Field("progressBar", &AssetBundlesLoadingScreen::progressBar);
    t.Field("percentText", &AssetBundlesLoadingScreen::percentText);
    t.Field("speedText", &AssetBundlesLoadingScreen::speedText);
    t.Field("timeText", &AssetBundlesLoadingScreen::timeText);
  });
  r.Register<ContentSceneLink>("ContentSceneLink", [](engine::TypeBuilder<ContentSceneLink>& t) {
    t.Field("sceneName", &ContentSceneLink::sceneName);
    t.Operation("Open", &ContentSceneLink::Open);
  });
}

}  // namespace content
