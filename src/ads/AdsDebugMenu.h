// The advertising manager's debug menu: the analytics menu's types (Tallimo::UI) with the caption
// "Plugin: Qv Events". Its leaves register and remove the native listeners, query and show the ad
// units (results only in the bridge's debug lines) and send two test social profiles.
//
//   QvEvents::DrawDebugMenu()   builds the menu on the first call, then draws its top folder; the
//                               manager draws it itself while DebugMenu is on and no loader hosts it
//   QvEvents::CloseDebugMenu()  DebugMenu off (the loader's switch too) and the menu at "Main" alone
//   AdsDebugMenu()              the menu, none before the first drawing
#pragma once

#include "analytics/Menu.h"

namespace ads {

namespace UI {
using analytics::Tallimo::UI::GUIButton;
using analytics::Tallimo::UI::Menu;
using analytics::Tallimo::UI::MenuFolder;
}  // namespace UI

const UI::Menu* AdsDebugMenu();
void ResetAdsDebugMenu();

}  // namespace ads
