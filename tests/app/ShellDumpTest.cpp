// The "panels" member of the state dump.
#include <gtest/gtest.h>

#include "app/Dump.h"
#include "app/ShellDump.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "shell/PanelMain.h"
#include "shell/ShellTypes.h"

// Two items share the key menu: Menu is closed and Menu2 is open. The first one in the manager's
// list decides, so the dump says false for menu.
TEST(ShellDump, ListsEveryPanelKeyWithWhetherItIsOpen) {
  // Both registrations come first: the scene text names shell component types, and the dump takes
  // its panels member from the global providers.
  shell::RegisterShellTypes();
  app::RegisterShellDump();
  engine::Engine engine;
  EXPECT_EQ(app::ToJson(*app::FindJsonPath(app::BuildDump(engine, app::DumpProviders::Global()), "panels")), "{}")
      << "no panel manager, no panels";

  ASSERT_TRUE(engine::LoadSceneText(engine, "panels.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "PanelMain", "list": [{"object": "Menu"}, {"object": "Shop"}, {"object": "Menu2"}]}]},
    {"name": "Menu", "components": [{"type": "Panel"}, {"type": "PanelItem", "panel": {"object": "Menu"}, "key": "menu"}]},
    {"name": "Shop", "components": [{"type": "Panel"}, {"type": "PanelItem", "panel": {"object": "Shop"}, "key": "shop"}]},
    {"name": "Menu2", "components": [{"type": "Panel", "isActive": true}, {"type": "PanelItem", "panel": {"object": "Menu2"}, "key": "menu"}]}]})"));
  shell::PanelMain::Instance(engine)->Active("shop");

  const rapidjson::Document dump = app::BuildDump(engine, app::DumpProviders::Global());
  // The pointer leads into the dump document, so the document is kept in a variable that outlives
  // it.
  const rapidjson::Value* panels = app::FindJsonPath(dump, "panels");
  ASSERT_NE(panels, nullptr);
  EXPECT_EQ(app::ToJson(*panels), R"({"menu":false,"shop":true})") << "a key's first item, as the manager finds it";
}
