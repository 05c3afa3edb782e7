#include "app/DeviceDump.h"

#include "app/Dump.h"
#include "engine/AddressOpener.h"
#include "engine/Device.h"
#include "engine/ShareSheet.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "shell/FpsManager.h"
#include "shell/IphoneX.h"

namespace app {

namespace {
rapidjson::Value Text(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}
}  // namespace

void RegisterDeviceDump() {
  auto& dumps = DumpProviders::Global();
  dumps.Add("opened", [](engine::Engine& engine, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
    out.SetArray();
    for (const auto& address : engine::OpenedAddresses(engine)) out.PushBack(Text(address, allocator), allocator);
  });
  dumps.Add("device", [](engine::Engine& engine, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    out.AddMember("targetFrameRate", engine::TargetFrameRate(engine), allocator);
    out.AddMember("screenSaverDisabled", engine::ScreenSaverDisabled(engine), allocator);
    rapidjson::Value fps;
    if (auto* manager = engine.FindObjectOfType<shell::FpsManager>(); manager && manager->fpsText)
      fps = Text(manager->fpsText->text, allocator);
    out.AddMember("fpsText", fps, allocator);
    out.AddMember("iphoneX", shell::IphoneX::IsIphoneX(engine), allocator);
    rapidjson::Value clipboard;
    if (const auto text = engine::ClipboardText(engine)) clipboard = Text(*text, allocator);
    out.AddMember("clipboard", clipboard, allocator);
  });
  dumps.Add("share", [](engine::Engine& engine, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
    out.SetArray();
    for (const auto& share : engine::ShareRecords(engine)) {
      rapidjson::Value record(rapidjson::kObjectType);
      record.AddMember("text", Text(share.text, allocator), allocator);
      record.AddMember("path", Text(share.path, allocator), allocator);
      record.AddMember("type", Text(share.type, allocator), allocator);
      record.AddMember("chooser", share.chooser, allocator);
      record.AddMember("subject", Text(share.subject, allocator), allocator);
      record.AddMember("address", Text(share.address, allocator), allocator);
      out.PushBack(record, allocator);
    }
  });
}

}  // namespace app
