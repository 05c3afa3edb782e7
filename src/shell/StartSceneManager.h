// StartSceneManager: the start scene's timed loading screen. It counts down from `totalTime` in
// steps of `deltaTime` seconds of game time, showing the progress, then asks for an interstitial
// and opens the scene after it (active build index + 1).
//
//   progressSlider / progressText / progressTimer   the bar (fill 0..1), "LOADING n%" and
//                        "Application will be launched in n"; a label carrying a
//                        LabelWordSelector shows its word with n as the argument instead
//   totalTime 20, timeShowInterstitial 6, deltaTime 1.2
//   test                 go on at once: no countdown, no interstitial
//   isShowProgressSlider / isShowProgressText / isShowProgressTimer   which of the three are driven
//   isLoadNextScene      state: the next scene has been asked for
//   Progress(value)      the value animation's callback (0..1 over totalTime x deltaTime s);
//                        remaining = totalTime - trunc(totalTime x value): at or above
//                        timeShowInterstitial it shows progress, below it goes on once
//                        (ShowInterstitial, then LoadNextScene). A threshold the countdown never
//                        drops below (timeShowInterstitial <= 0) goes on once at value 1.
//   ShowInterstitial()   Interstitial.Show() and isLoadNextScene; logs "show"
//   LoadNextScene()      logs "LoadNextScene"; with isLoadNextScene or test, loads index + 1
//   Instance(engine)     the stored manager, or the first live one in the loaded scenes
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {
class Engine;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace shell {

class StartSceneManager : public engine::Component {
 public:
  engine::ui::Image* progressSlider = nullptr;
  engine::ui::Text* progressText = nullptr;
  engine::ui::Text* progressTimer = nullptr;
  int totalTime = 20;
  int timeShowInterstitial = 6;
  float deltaTime = 1.2f;
  bool test = false;
  bool isShowProgressSlider = false;
  bool isShowProgressText = false;
  bool isShowProgressTimer = false;
  bool isLoadNextScene = false;

  // What the screen has come to (the dump's flow member); the requests count over the process,
  // so they still show once the next scene has replaced this one.
  float progress = 0;
  int remaining = 0;
  static inline int interstitialRequests = 0;

  static StartSceneManager* Instance(engine::Engine& engine);

  void Start() override;
  void Progress(float value);
  void ShowInterstitial();
  void LoadNextScene();

 private:
  void ShowProgress(float value);
  void GoOn();
  void Show(engine::ui::Text* label, const std::string& english, int n);

  engine::TweenHandle animation_;
};

}  // namespace shell
