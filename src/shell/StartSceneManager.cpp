/*
 * A tween running from 0 to 1 drives the screen: Start shows the empty state and starts it, and
 * each value goes to Progress, which either refreshes the display or calls GoOn. isLoadNextScene
 * is the latch between them: it lets GoOn act once, and LoadNextScene checks it before loading.
 */
#include "shell/StartSceneManager.h"

#include <string>

#include "ads/Ad.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LabelWordSelector.h"
#include "shell/LazyInstance.h"

namespace shell {

namespace {
LazyInstance<StartSceneManager> gInstance;
}

StartSceneManager* StartSceneManager::Instance(engine::Engine& engine) { return gInstance.Get(engine); }

void StartSceneManager::Show(engine::ui::Text* label, const std::string& english, int n) {
  if (!label) return;
  // The English text stands unless the label's word (in the player's language) replaces it.
  label->text = english;
  if (auto* words = label->gameObject().GetComponent<localization::LabelWordSelector>())
    words->SetArg(std::to_string(n));
}

void StartSceneManager::Start() {
  remaining = totalTime;
  if (isShowProgressText) Show(progressText, "LOADING 0%", 0);
  if (isShowProgressSlider && progressSlider) progressSlider->SetFillAmount(0);
  if (isShowProgressTimer) Show(progressTimer, "Application will be launched in " + std::to_string(totalTime), totalTime);
  if (test) {
    isLoadNextScene = true;
    LoadNextScene();
    return;
  }
  // With the defaults this is 20 x 1.2 = 24 s; a zero or negative product becomes a duration of 0.
  const float seconds = float(totalTime) * deltaTime;
  animation_ = engine().tweens().Value(
      0.f, 1.f, seconds > 0 ? seconds : 0.f,
      [self = engine::Weak<StartSceneManager>(this)](float value) {
        if (StartSceneManager* manager = self.get()) manager->Progress(value);
      },
      {}, &gameObject());
}

void StartSceneManager::Progress(float value) {
  progress = value;
  // With 20 and a threshold of 6, value 0.72 gives 20 - 14 = 6 and still shows progress; 0.75
  // gives 20 - 15 = 5 and goes on. The bar therefore does not reach full with these settings.
  const int left = totalTime - static_cast<int>(float(totalTime) * value);
  if (left >= timeShowInterstitial) {
    remaining = left;
    ShowProgress(value);
  } else {
    GoOn();
  }
  // With the threshold at or below 0 the countdown never drops under it: the end goes on.
  if (value >= 1.f) GoOn();
}

void StartSceneManager::ShowProgress(float value) {
  if (isShowProgressText) {
    const int percent = static_cast<int>(value * 100.f);
    Show(progressText, "LOADING " + std::to_string(percent) + "%", percent);
  }
  if (isShowProgressSlider && progressSlider) progressSlider->SetFillAmount(value);
  if (isShowProgressTimer) Show(progressTimer, "Application will be launched in " + std::to_string(remaining), remaining);
}

void StartSceneManager::GoOn() {
  // Progress may call this repeatedly, even twice for one value at the end; the latch keeps it to
  // one interstitial and one load.
  if (isLoadNextScene) return;
  isLoadNextScene = true;
  ShowInterstitial();
  LoadNextScene();
}

void StartSceneManager::ShowInterstitial() {
  ads::Ad::Interstitial::Show();
  ++interstitialRequests;
  // Set here too because scenes can call this method directly, and LoadNextScene needs the flag.
  isLoadNextScene = true;
  engine::LogInfo("show");
}

void StartSceneManager::LoadNextScene() {
  engine::LogInfo("LoadNextScene");
  if (isLoadNextScene || test) engine().LoadScene(engine().activeScene().buildIndex + 1);
}

}  // namespace shell
