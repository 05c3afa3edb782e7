/*
 * Ties the component names used in scene data to C++ types. Each entry pairs a type name with a
 * function that lists the type's data members as fields, its events, and its callable methods as
 * operations, all by string. Those strings are what scene data refers to: renaming a C++ member
 * needs just its pointer changed here, while changing a string also means changing the scenes that
 * use it.
 */
#include "shell/ShellTypes.h"

#include "engine/core/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/AnimManager.h"
#include "shell/BeggarAnimation.h"
#include "shell/CanvasAnimator.h"
#include "shell/EffectButton.h"
#include "shell/Escape.h"
#include "shell/EscapeMain.h"
#include "shell/InitSceneLoader.h"
#include "shell/KeyboardMenu.h"
#include "shell/Exit.h"
#include "shell/Panel.h"
#include "shell/PanelCloseButton.h"
#include "shell/PanelItem.h"
#include "shell/PanelMain.h"
#include "shell/PanelOpenButton.h"
#include "shell/StartAnimManager.h"
#include "shell/StartSceneManager.h"

namespace shell {

namespace {
// Works for a type that has both members and fails to compile for one that lacks either. Sharing
// it keeps the field names of the open and close buttons identical.
template <class T>
void PanelButtonParts(engine::TypeBuilder<T>& t) {
  t.Field("keyPanel", &T::keyPanel);
  t.Field("button", &T::button);
}
}  // namespace

void RegisterShellTypes() {
  // Taken by reference so that the entries land in the shared registry.
  auto& r = engine::Registry::Instance();

  r.Register<KeyboardMenu>("KeyboardMenu", [](engine::TypeBuilder<KeyboardMenu>& t) {
    t.Field("pages", &KeyboardMenu::pages);
    t.Field("items", &KeyboardMenu::items);
    t.Field("columns", &KeyboardMenu::columns);
    t.Field("focusFrame", &KeyboardMenu::focusFrame);
    t.Field("blockers", &KeyboardMenu::blockers);
  });
  r.Register<Panel>("Panel", [](engine::TypeBuilder<Panel>& t) {
    t.Field("isActive", &Panel::isActive);
    t.Field("activeName", &Panel::activeName);
    t.Field("deactiveName", &Panel::deactiveName);
    t.Event("activeEvent", &Panel::activeEvent);
    t.Event("deactiveEvent", &Panel::deactiveEvent);
    t.Operation("Active", &Panel::Active);
    t.Operation("Deactive", &Panel::Deactive);
  });

  r.Register<PanelItem>("PanelItem", [](engine::TypeBuilder<PanelItem>& t) {
    t.Field("panel", &PanelItem::panel);
    t.Field("key", &PanelItem::key);
  });

  r.Register<PanelMain>("PanelMain", [](engine::TypeBuilder<PanelMain>& t) {
    t.Field("list", &PanelMain::list);
    t.Operation("Active", &PanelMain::Active);
    t.Operation("Deactive", &PanelMain::Deactive);
    t.Operation("PrevPanel", &PanelMain::PrevPanel);
  });

  r.Register<PanelOpenButton>("PanelOpenButton", [](engine::TypeBuilder<PanelOpenButton>& t) { PanelButtonParts(t); });
  r.Register<PanelCloseButton>("PanelCloseButton", [](engine::TypeBuilder<PanelCloseButton>& t) { PanelButtonParts(t); });

  r.Register<CanvasAnimator>("CanvasAnimator", [](engine::TypeBuilder<CanvasAnimator>& t) {
    t.Field("animator", &CanvasAnimator::animator);
    t.Event("runAnimation", &CanvasAnimator::runAnimation);
    t.Event("endAnimation", &CanvasAnimator::endAnimation);
    // These methods are named without a signature, so adding a second overload of one can make its
    // pointer ambiguous until a cast picks the version meant.
    t.Operation("SetTrigger", &CanvasAnimator::SetTrigger);
    t.Operation("SetFloat", &CanvasAnimator::SetFloat);
    t.Operation("SetInt", &CanvasAnimator::SetInt);
    t.Operation("RunAnimation", &CanvasAnimator::RunAnimation);
    t.Operation("EndAnimation", &CanvasAnimator::EndAnimation);
  });

  r.Register<Escape>("Escape", [](engine::TypeBuilder<Escape>& t) {
    t.Field("priority", &Escape::priority);
    t.Field("button", &Escape::button);
    t.Event("escEvent", &Escape::escEvent);
    t.Operation("OnEscape", &Escape::OnEscape);
  });

  // Nothing to set or call, but the entry is still needed for the name to be known to the
  // registry; the empty function is deliberate.
  r.Register<EscapeMain>("EscapeMain", [](engine::TypeBuilder<EscapeMain>&) {});

  r.Register<Exit>("Exit", [](engine::TypeBuilder<Exit>& t) { t.Operation("ApplicationQuit", &Exit::ApplicationQuit); });

  r.Register<InitSceneLoader>("InitSceneLoader", [](engine::TypeBuilder<InitSceneLoader>& t) {
    t.Field("isTest", &InitSceneLoader::isTest);
    t.Field("isActiveStartScene", &InitSceneLoader::isActiveStartScene);
    t.Operation("Load", &InitSceneLoader::Load);
  });

  r.Register<EffectButton>("EffectButton", [](engine::TypeBuilder<EffectButton>& t) { t.Field("image", &EffectButton::image); });

  r.Register<BeggarAnimation>("BeggarAnimation", [](engine::TypeBuilder<BeggarAnimation>& t) {
    t.Field("delay", &BeggarAnimation::delay);
    t.Field("images", &BeggarAnimation::images);
    t.Field("image", &BeggarAnimation::image);
  });

  // The run state isLoadNextScene, progress and remaining is left out. If scene data could preset
  // isLoadNextScene to true, GoOn would return at once and the countdown would end without opening
  // the next scene.
  r.Register<StartSceneManager>("StartSceneManager", [](engine::TypeBuilder<StartSceneManager>& t) {
    // StartSceneManager.h only forward-declares the types of the bar and the labels; the
    // ui/Image.h and ui/Text.h includes above supply the full ones.
    t.Field("progressSlider", &StartSceneManager::progressSlider);
    t.Field("progressText", &StartSceneManager::progressText);
    t.Field("progressTimer", &StartSceneManager::progressTimer);
    t.Field("totalTime", &StartSceneManager::totalTime);
    t.Field("timeShowInterstitial", &StartSceneManager::timeShowInterstitial);
    t.Field("deltaTime", &StartSceneManager::deltaTime);
    t.Field("test", &StartSceneManager::test);
    // The three switches are false by default in the class, so assigning a bar or label is not
    // enough: without its switch, Start and ShowProgress leave it alone.
    t.Field("isShowProgressSlider", &StartSceneManager::isShowProgressSlider);
    t.Field("isShowProgressText", &StartSceneManager::isShowProgressText);
    t.Field("isShowProgressTimer", &StartSceneManager::isShowProgressTimer);
    t.Operation("LoadNextScene", &StartSceneManager::LoadNextScene);
    // Calling this by name also takes over from the countdown: it sets isLoadNextScene, after
    // which GoOn does nothing, so LoadNextScene has to be called as well. Called alone before
    // that, LoadNextScene only logs, unless test is set.
    t.Operation("ShowInterstitial", &StartSceneManager::ShowInterstitial);
  });

  r.Register<StartAnimManager>("StartAnimManager", [](engine::TypeBuilder<StartAnimManager>& t) {
    // Just the three pieces come from the scene; finished_ is private and is set by Run at its
    // end.
    t.Field("car", &StartAnimManager::car);
    t.Field("roll_0", &StartAnimManager::roll_0);
    t.Field("roll_1", &StartAnimManager::roll_1);
  });

  // Declared in StartAnimManager.h, hence no include of its own. It has no settings because it
  // reads and writes the transform of the object it sits on.
  r.Register<YawFold>("YawFold", [](engine::TypeBuilder<YawFold>&) {});

  r.Register<AnimManager>("AnimManager", [](engine::TypeBuilder<AnimManager>& t) {
    t.Field("elem_0", &AnimManager::elem_0);
    t.Field("elem_1", &AnimManager::elem_1);
  });
}

}  // namespace shell
