#include "shell/DeviceTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "shell/FpsManager.h"
#include "shell/MacHealerScript.h"
#include "shell/NeverSleep.h"
#include "shell/PolicyButton.h"

namespace shell {

void RegisterDeviceTypes() {
  auto& r = engine::Registry::Instance();
  r.Register<FpsManager>("FpsManager", [](engine::TypeBuilder<FpsManager>& t) {
    t.Field("targetFrameRate", &FpsManager::targetFrameRate);
    t.Field("isShow", &FpsManager::isShow);
    t.Field("fpsText", &FpsManager::fpsText);
  });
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
    t.Operation("ShowSettings", &MacHealerScript::ShowSettings);
  });
}

}  // namespace shell
