// The game's own window offered before an interstitial, and its scheduling.
//
//   ShowInterstitialManager   the scheduler of a game scene (Instance(engine): the stored one, or
//                             the first live one): `window` stays hidden through `initTimer` s of
//                             real time after it starts (isInit false), then ShowWindow() shows it
//                             whenever an interstitial is ready (IsReady()); ShowWindow(delay)
//                             does so after `delay` s of game time (the win check's 1 s: it waits
//                             while the time scale is 0). HideWindow(); ShowInterstitial() clears
//                             the countdown's IsReady and asks for the interstitial;
//                             GetProVersion() opens `urlProVersionIOS` through the address opener
//                             (which refuses anything but an absolute http(s) address). While
//                             enabled it is the win check's scheduler, and an interstitial's
//                             close restarts the countdown.
//   InterstitialContainer_Timer      the readiness countdown: `time` whole seconds of real time
//                             after its start and after each RunTimer(), then IsReady and
//                             "ReadyInterstitial" (Instance(engine) as above)
//   InterstitialContainer_ScaleBut   a pulse while active: to maxScale in toMaxScaleTime s, rest
//                             toMaxScaleTime s, to minScale in toMinScaleTime s, rest
//                             toMaxScaleTime s, all in real time
//   InterstitialContainerLocalization  textText, getProText and cancelText show the question, "Get
//                             Pro" and "Cancel" in the player's language every frame while active
//   InterstitialContainer_GetPro / _Close   on their Button's click: HideWindow, then
//                             GetProVersion / ShowInterstitial
//   InterstitialContainer_FocusManager  ShowWindow() on focus loss and on pause
// A part that is missing (no scheduler for a button or the focus watcher, no countdown for the
// scheduler) is one warning line and its step is skipped.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Engine;
namespace ui {
class Text;
}
}  // namespace engine

namespace ads {

class ShowInterstitialManager : public engine::Component {
 public:
  engine::GameObject* window = nullptr;
  std::int32_t initTimer = 90;
  std::string urlProVersionIOS = "https://isopaint.example/pro";
  bool isInit = false;

  static ShowInterstitialManager* Instance(engine::Engine& engine);
  static void ResetProcessState();  // the win check's hook taken away (tests, tools)

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  void ShowWindow(float delay);
  void ShowWindow();
  bool IsReady() const;
  void HideWindow();
  void ShowInterstitial();
  void GetProVersion();

  bool windowShown() const;
  // Seconds of real time before the window may show (initTimer while not started, 0 once armed).
  double graceLeft() const;

 private:
  engine::Task Grace();
  engine::Task ShowAfter(float delay);
  void OnClosed();

  engine::Event<>::Connection closed_ = 0;
  bool subscribed_ = false;
  double startedAt_ = -1;
};

class InterstitialContainer_Timer : public engine::Component {
 public:
  std::int32_t time = 60;

  static InterstitialContainer_Timer* Instance(engine::Engine& engine);

  bool IsReady() const { return isReady; }
  void SetIsReady(bool value) { isReady = value; }
  void Start() override { RunTimer(); }
  void RunTimer();

  bool isReady = false;

 private:
  engine::Task Count();
  engine::TaskHandle countdown_;
};

class InterstitialContainer_ScaleBut : public engine::Component {
 public:
  engine::Vec3 minScale{};
  engine::Vec3 maxScale{};
  float toMinScaleTime = 1;
  float toMaxScaleTime = 1;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Pulse();
  engine::TaskHandle butAnim_;
};

class InterstitialContainerLocalization : public engine::Component {
 public:
  engine::ui::Text* textText = nullptr;
  engine::ui::Text* getProText = nullptr;
  engine::ui::Text* cancelText = nullptr;

  void Update() override;
};

// The window's two buttons: each attaches to the Button on its object when it starts.
class InterstitialContainerButton : public engine::Component {
 public:
  void Start() override;
  void Click();

 protected:
  virtual void Apply(ShowInterstitialManager& manager) = 0;

 private:
  engine::ui::ClickHook click_;
};

class InterstitialContainer_GetPro : public InterstitialContainerButton {
 protected:
  void Apply(ShowInterstitialManager& manager) override;
};

class InterstitialContainer_Close : public InterstitialContainerButton {
 protected:
  void Apply(ShowInterstitialManager& manager) override;
};

class InterstitialContainer_FocusManager : public engine::Component {
 public:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  void Offer();
};

}  // namespace ads
