/*
 * Registers four dump members: the addresses opened, the device settings, the log panel and the
 * shares made. Each provider reads the live engine or panel objects when a dump is taken and
 * copies what it finds into the document. Things that may be absent, such as the frame rate text,
 * the clipboard or the panel itself, become null, while empty lists stay []. The helpers above the
 * registration turn texts, vectors, switch maps and the panel's object tree into JSON, and PngSize
 * looks into a shared picture on disk.
 */
#include "app/DeviceDump.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "app/Dump.h"
#include "engine/AddressOpener.h"
#include "engine/Device.h"
#include "engine/ShareSheet.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "logging/CreateUIPanel.h"
#include "logging/DeviceConsole.h"
#include "shell/FpsManager.h"
#include "shell/IphoneX.h"
#include "shell/MacHealerScript.h"

namespace app {

namespace {
// The size a PNG file's header states, without decoding it; nullopt when there is no PNG there.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then 4 each for width and height. PNG requires IHDR to be the first chunk, so its place
  // is fixed and no search is needed.
  unsigned char h[24] = {};
  // A file that is missing or shorter than the header fails here, so the checks below work on a
  // fully read buffer.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), h) || std::memcmp(h + 12, "IHDR", 4) != 0)
    return std::nullopt;
  // PNG stores its integers with the high byte first, whatever the machine's own order: the bytes
  // 00 00 05 00 give 5 << 8, which is 1280.
  auto be = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
  return std::pair{be(16), be(20)};
}

rapidjson::Value Text(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}
// Written as a two-element array, x first.
rapidjson::Value Pair(engine::Vec2 v, rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value out(rapidjson::kArrayType);
  out.PushBack(v.x, allocator).PushBack(v.y, allocator);
  return out;
}

// Every object of the panel but the log rows, by its path below the canvas.
void PanelObjects(const engine::GameObject& o, const std::string& path, rapidjson::Value& out,
                  rapidjson::Document::AllocatorType& allocator) {
  // An object without a rect gets no entry of its own, but its children are still visited.
  if (const auto* r = o.rect()) {
    rapidjson::Value item(rapidjson::kObjectType);
    item.AddMember("anchorMin", Pair(r->anchorMin, allocator), allocator);
    item.AddMember("anchorMax", Pair(r->anchorMax, allocator), allocator);
    item.AddMember("pivot", Pair(r->pivot, allocator), allocator);
    item.AddMember("position", Pair(r->anchoredPosition, allocator), allocator);
    item.AddMember("size", Pair(r->sizeDelta, allocator), allocator);
    item.AddMember("active", o.activeSelf(), allocator);
    out.AddMember(Text(path, allocator), item, allocator);
  }
  // A child named "UILoG" is left out together with everything below it, and so is a destroyed
  // one. The canvas comes in with an empty path, so its own key is "" and its children's keys have
  // no leading slash; one level further down a key reads like "Panel/Title".
  for (const auto* child : o.children())
    if (child->name() != "UILoG" && !child->IsDestroyed())
      PanelObjects(*child, path.empty() ? child->name() : path + "/" + child->name(), out, allocator);
}

rapidjson::Value Switches(const logging::SwitchMap& map, rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value out(rapidjson::kObjectType);
  for (const auto& [key, on] : map.entries()) out.AddMember(Text(key, allocator), rapidjson::Value(on), allocator);
  return out;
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
    // A default rapidjson value is null, and it stays so unless a manager exists and has its text
    // object.
    rapidjson::Value fps;
    if (auto* manager = engine.FindObjectOfType<shell::FpsManager>(); manager && manager->fpsText)
      fps = Text(manager->fpsText->text, allocator);
    out.AddMember("fpsText", fps, allocator);
    out.AddMember("iphoneX", shell::IphoneX::IsIphoneX(engine), allocator);
    rapidjson::Value clipboard;
    // Null stands for no text at all; a clipboard holding an empty string is written as "".
    if (const auto text = engine::ClipboardText(engine)) clipboard = Text(*text, allocator);
    out.AddMember("clipboard", clipboard, allocator);
    out.AddMember("desktopHelper", engine.FindObjectOfType<shell::MacHealerScript>() != nullptr, allocator);
  });
  dumps.Add("logPanel", [](engine::Engine&, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
    const engine::GameObject* canvas = logging::CreateUIPanel::ConsoleLogQv.get();
    const auto* console = canvas ? canvas->GetComponent<logging::DeviceConsole>() : nullptr;
    // Covers both a missing canvas and a canvas without the console component. Returning here
    // matters because everything below dereferences one or the other.
    if (!console) {
      out.SetNull();
      return;
    }
    out.SetObject();
    out.AddMember("SETLOG", Switches(console->SETLOG, allocator), allocator);
    out.AddMember("SETFIL", Switches(console->SETFIL, allocator), allocator);
    rapidjson::Value shown(rapidjson::kArrayType);
    for (const auto& line : console->shownLines()) shown.PushBack(Text(line, allocator), allocator);
    out.AddMember("shown", shown, allocator);
    // Counted one by one because a destroyed row can still be listed among the children. With no
    // container the count stays 0.
    int rows = 0;
    if (const auto* container = logging::CreateUIPanel::LogContainer.get())
      for (const auto* row : container->children()) rows += !row->IsDestroyed();
    out.AddMember("rows", rows, allocator);
    out.AddMember("savedPath", Text(console->savedPath(), allocator), allocator);
    rapidjson::Value objects(rapidjson::kObjectType);
    // The walk starts at the canvas with an empty path; the log rows it leaves out are represented
    // by shown and rows instead.
    PanelObjects(*canvas, "", objects, allocator);
    out.AddMember("objects", objects, allocator);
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
      // Only the last part of the path, so "a/b/shot.png" gives "shot.png", which can be compared
      // without knowing the directory.
      record.AddMember("name", Text(std::filesystem::path(share.path).filename().string(), allocator), allocator);
      rapidjson::Value file;
      // The file is opened when the dump is taken, not when the share was made. If it has gone by
      // then, or is not a PNG, file stays null and the rest of the record is still written.
      if (const auto size = PngSize(share.path)) {
        file.SetObject();
        file.AddMember("width", size->first, allocator);
        file.AddMember("height", size->second, allocator);
      }
      record.AddMember("file", file, allocator);
      // Both record and file are moved into the document, so they are declared inside the loop and
      // start fresh for each share.
      out.PushBack(record, allocator);
    }
  });
}

}  // namespace app
