#include "app/ShellDump.h"

#include "app/Dump.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "shell/KeyboardMenu.h"
#include "shell/Panel.h"
#include "shell/PanelItem.h"
#include "shell/PanelMain.h"

namespace app {

void RegisterShellDump() {
  DumpProviders::Global().Add("panels", [](engine::Engine& engine, rapidjson::Value& out,
                                           rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const shell::PanelMain* panels = shell::PanelMain::Instance(engine);
    if (!panels) return;
    for (const shell::PanelItem* item : panels->list) {
      if (!item || !item->panel) continue;
      const rapidjson::Value name(item->key.c_str(), static_cast<rapidjson::SizeType>(item->key.size()));
      if (out.HasMember(name)) continue;  // the manager only ever reaches the first item of a key
      rapidjson::Value key(item->key.c_str(), static_cast<rapidjson::SizeType>(item->key.size()), allocator);
      out.AddMember(key, rapidjson::Value(item->panel->isActive), allocator);
    }
  });
  // The keyboard menu in charge (live and not blocked by an open panel): its focused control's
  // path ("" when none) and, for a paged one, the page shown.
  DumpProviders::Global().Add("menu", [](engine::Engine& engine, rapidjson::Value& out,
                                         rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    for (const shell::KeyboardMenu* menu : engine.FindObjectsOfType<shell::KeyboardMenu>()) {
      if (!menu->isActiveAndEnabled() || menu->blocked()) continue;
      const engine::GameObject* focus = menu->focused();
      const std::string path = focus ? focus->Path() : "";
      out.AddMember("focus", rapidjson::Value(path.c_str(), static_cast<rapidjson::SizeType>(path.size()), allocator),
                    allocator);
      if (menu->pages) out.AddMember("page", menu->pages->page(), allocator);
      return;
    }
  });
}

}  // namespace app
