/*
 * Builds a tree of menu leaves whose actions call the native bridge, the ad units and two social
 * profiles, and keeps it in one process-wide slot. A draw fills the slot when it finds no menu
 * there or one made for another screen size. OnGUI draws only for the registered instance with its
 * switch on, and closing clears both switches and resets the menu if one exists.
 */
#include "ads/AdsDebugMenu.h"

#include <memory>

#include "ads/Ad.h"
#include "ads/QvEvents.h"
#include "ads/Social.h"
#include "ads/bridge/NativeBridge.h"
#include "engine/render/Screen.h"
#include "engine/ui/Gui.h"

namespace ads {

namespace {

std::unique_ptr<UI::Menu>& TheMenu() {
  static std::unique_ptr<UI::Menu> menu;
  return menu;
}

// The leaf keeps the bare `kind` pointer for as long as the menu lives, so pass string literals.
// The object name is read when the leaf runs, so a later change of it is picked up.
std::shared_ptr<UI::MenuFolder> Listeners(UI::Menu& m, const char* kind) {
  return m.Leaf("Add\nListener ", [kind] { NativeBridge::AddAdListener(QvEvents::currentObjectName, kind); });
}
std::shared_ptr<UI::MenuFolder> Removal(UI::Menu& m, const char* kind) {
  return m.Leaf("Remove\nListener ", [kind] { NativeBridge::RemoveAdListener(QvEvents::currentObjectName, kind); });
}

std::unique_ptr<UI::Menu> BuildMenu() {
  auto menu = std::make_unique<UI::Menu>("Qv Events", engine::Gui::Size());
  UI::Menu& m = *menu;
  using Banner = Ad::Banner;
  using Interstitial = Ad::Interstitial;
  using Rewarded = Ad::RewardedVideo;
  // The profiles show in the bridge's debug lines, so the leaves switch them on.
  auto fb = m.Leaf("FB API", [] {
    NativeBridge::SetDebugMode(true);
    FB().SetBirthday("10/02/2000").SetGender("male").SetMaritalStatus("single").SetNativeSDK();
  });
  auto vk = m.Leaf("VK API", [] {
    NativeBridge::SetDebugMode(true);
    VK profile;
    profile.SetBirthday("20.02.1990").SetMaritalStatus(6);
    profile.gender = "female";
    profile.SetNativeSDK();
  });
  auto banner = m.Folder("Banner", {m.Back(), Listeners(m, "banner"), Removal(m, "banner"),
                                    m.Leaf("Get\nWidth", [] { (void)Banner::GetBannerWidth(); }),
                                    m.Leaf("Get\nHeight", [] { (void)Banner::GetBannerHeight(); }),
                                    m.Leaf("Show\nBanner", [] { Banner::SetBannerVisible(true); }),
                                    m.Leaf("Hide\nBanner", [] { Banner::SetBannerVisible(false); })});
  auto interstitial = m.Folder("Interstitial", {m.Back(), Listeners(m, "interstitial"), Removal(m, "interstitial"),
                                                m.Leaf("Is Ready", [] { (void)Interstitial::IsReady(); }),
                                                m.Leaf("Show ", [] { Interstitial::Show(); }),
                                                m.Leaf("Time After\nInterstitial ", [] { (void)Interstitial::TimeAfterInterstitial(); })});
  auto rewarded = m.Folder("Rewarded", {m.Back(), Listeners(m, "rewardedVideo"), Removal(m, "rewardedVideo"),
                                        m.Leaf("Show ",
                                               [] {
                                                 if (Rewarded::IsReady()) Rewarded::Show();
                                               }),
                                        m.Leaf("Is Ready", [] { (void)Rewarded::IsReady(); })});
  m.SetMain(m.Folder("Main", {m.Folder("Social API", {m.Back(), fb, vk}),
                              m.Folder("AD API", {m.Back(), banner, interstitial, rewarded})}));
  return menu;
}

}  // namespace

const UI::Menu* AdsDebugMenu() { return TheMenu().get(); }
void ResetAdsDebugMenu() { TheMenu().reset(); }

void QvEvents::DrawDebugMenu() {
  auto& menu = TheMenu();
  // Comparing with the current size rebuilds the menu after a resize or rotation, for example
  // 1280x720 to 720x1280. The assignment destroys the old menu, so a pointer obtained from
  // AdsDebugMenu() must not be kept across a draw.
  if (!menu || menu->screen() != engine::Gui::Size()) menu = BuildMenu();
  menu->Draw();
}

void QvEvents::CloseDebugMenu() {
  if (QvEvents* q = Instance.get()) q->DebugMenu = false;
  // While the loader hosts the menu its switch is copied into DebugMenu every frame.
  ccDebugMenu = false;
  if (auto& menu = TheMenu()) menu->Reset();
}

void QvEvents::OnGUI() {
  // A second QvEvents component fails the first test and so cannot draw the menu twice in a frame;
  // customCodeEnable leaves the drawing to the loader.
  if (Instance.get() != this || !DebugMenu || customCodeEnable || !engine::Gui::Active()) return;
  DrawDebugMenu();
}

}  // namespace ads
