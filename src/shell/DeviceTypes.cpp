/*
 * Binds component classes, their fields and their callable operations to string names, each type
 * through a builder callback given to the shared registry. The strings are separate from the C++
 * names: renaming a member does not change its string, while changing a string breaks whatever
 * refers to it. A member that is not listed here is not bound by this function.
 */
#include "shell/DeviceTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "shell/FpsManager.h"
#include "shell/MacHealerScript.h"
#include "shell/NeverSleep.h"
#include "shell/PolicyButton.h"
#include "shell/ScreenshotRenderer.h"
#include "shell/Share.h"

namespace shell {

void RegisterDeviceTypes() {
  auto& r = engine::Registry::Instance();
  r.Register<FpsManager>("FpsManager", [](engine::TypeBuilder<FpsManager>& t) {
    // Field pairs a name with a pointer to a data member, so one registration serves all instances
    // of the type.
    t.Field("targetFrameRate", &FpsManager::targetFrameRate);
    t.Field("isShow", &FpsManager::isShow);
    t.Field("fpsText", &FpsManager::fpsText);
  });
  // Nothing to bind, so the callback is empty and the type is registered by name alone.
  r.Register<NeverSleep>("NeverSleep", [](engine::TypeBuilder<NeverSleep>&) {});
  r.Register<PolicyButton>("PolicyButton", [](engine::TypeBuilder<PolicyButton>& t) {
    t.Operation("OnPolicy", &PolicyButton::OnPolicy);
  });
  r.Register<MacHealerScript>("MacHealerScript", [](engine::TypeBuilder<MacHealerScript>& t) {
    t.Field("movePicture", &MacHealerScript::movePicture);
    t.Field("resX", &MacHealerScript::resX);
    t.Field("resY", &MacHealerScript::resY);
    t.Field("shallCheckFullscreen", &MacHealerScript::shallCheckFullscreen);
    t.Field("alwaysFullscreen", &MacHealerScript::alwaysFullscreen);
    t.Field("koef", &MacHealerScript::koef);
    t.Field("shallCheckResolution", &MacHealerScript::shallCheckResolution);
    t.Field("checkInLateUpdate", &MacHealerScript::checkInLateUpdate);
    t.Field("runInBackgroundInFirst", &MacHealerScript::runInBackgroundInFirst);
    t.Field("showImage", &MacHealerScript::showImage);
    t.Field("lastScreenWidth", &MacHealerScript::lastScreenWidth);
    t.Field("lastScreenHeight", &MacHealerScript::lastScreenHeight);
    // An operation names a method to call, where a field names a value to hold.
    t.Operation("ShowSettings", &MacHealerScript::ShowSettings);
  });
  r.Register<ScreenshotRenderer>("ScreenshotRenderer", [](engine::TypeBuilder<ScreenshotRenderer>& t) {
    t.Field("isRenderer", &ScreenshotRenderer::isRenderer);
    // Share binds a field of the same name; each goes through its own type's builder.
    t.Field("screenShotPath", &ScreenshotRenderer::screenShotPath);
    t.Field("drawsOnScreen", &ScreenshotRenderer::drawsOnScreen);
    t.Operation("SaveScreenshot", &ScreenshotRenderer::SaveScreenshot);
  });
  r.Register<Share>("Share", [](engine::TypeBuilder<Share>& t) {
    t.Field("screenshotName", &Share::screenshotName);
    t.Field("text", &Share::text);
    t.Field("screenShotPath", &Share::screenShotPath);
    t.Field("screenshotRenderer", &Share::screenshotRenderer);
    t.Field("wordKey", &Share::wordKey);
    t.Operation("SetText", &Share::SetText);
    // Buttons call the camera picture; a constant text argument shares the whole screen.
    t.Operation("ShareScreenshotWithText", static_cast<void (Share::*)()>(&Share::ShareScreenshotWithText));
    // The method is overloaded, so its bare name would be ambiguous here; each cast picks one
    // signature, and the two operation names keep them apart.
    t.Operation("ShareScreenWithText", static_cast<void (Share::*)(const std::string&)>(&Share::ShareScreenshotWithText));
  });
}

}  // namespace shell
