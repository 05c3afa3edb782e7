// AssetBundlesLoadingScreen: the screen shown while the content package downloads. It listens to
// the downloader's three events while enabled and shows them: the bar's fill and the percentage
// from loadingProgress, the speed and the time-left texts as they come.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace content {

class AssetBundlesLoadingScreen : public engine::Component {
 public:
  engine::ui::Image* progressBar = nullptr;
  engine::ui::Text* percentText = nullptr;
  engine::ui::Text* speedText = nullptr;
  engine::ui::Text* timeText = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  void SetProgress(float progress);

 private:
  engine::Event<float>::Connection progress_ = 0;
  engine::Event<const std::string&>::Connection speed_ = 0, time_ = 0;
  bool connected_ = false;
};

}  // namespace content
