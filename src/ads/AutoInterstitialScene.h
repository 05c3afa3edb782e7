// A scene named for automatic interstitials: `name`, and `skip` (listed, but no interstitial).
//
//   List                       a shared list; null means no list at all (every scene qualifies)
//   UpdateList(source, false)  `source` when it exists, else one record per scene name of the
//                              project configuration's "auto_interstitial_scenes" (empty without one)
//   UpdateList(source, true)   an editing aid: marks each record of `source` skipped unless the
//                              configuration names it
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ads {

struct AutoInterstitialScene {
  std::string name;
  bool skip = false;
  AutoInterstitialScene(std::string sceneName, bool skipScene) : name(std::move(sceneName)), skip(skipScene) {}

  using List = std::shared_ptr<std::vector<AutoInterstitialScene>>;
  static List UpdateList(List source, bool fromInspector);
};

}  // namespace ads
