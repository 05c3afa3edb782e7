/*
 * Registers two members of the state dump, "words" and "store". Their callbacks receive the engine
 * when they run and capture nothing, so registration needs no engine.
 */
#include "app/LocalizationDump.h"

#include "app/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "localization/StoreNotice.h"
#include "localization/Words.h"

namespace app {

void RegisterLocalizationDump() {
  DumpProviders::Global().Add("words", [](engine::Engine&, rapidjson::Value& out,
                                          rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const std::string code = localization::Words::GetLocalization();
    // The allocator overload copies the characters; `code` is gone when the callback returns, so a
    // mere reference to it would dangle in the document.
    out.AddMember("language", rapidjson::Value(code.c_str(), static_cast<rapidjson::SizeType>(code.size()), allocator),
                  allocator);
  });
  // Whether progress reaches the disk, and the notice the player sees about it.
  DumpProviders::Global().Add("store", [](engine::Engine& engine, rapidjson::Value& out,
                                          rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    out.AddMember("canSave", engine.prefs().CanSave(), allocator);
    out.AddMember("unsaved", static_cast<uint64_t>(engine.prefs().Unsaved()), allocator);
    const auto* notice = engine.FindObjectOfType<localization::StoreNotice>();
    // Without a StoreNotice object the member is still written, as an empty string.
    const std::string shown = notice ? notice->shownKey : "";
    out.AddMember("notice", rapidjson::Value(shown.c_str(), static_cast<rapidjson::SizeType>(shown.size()), allocator),
                  allocator);
  });
}

}  // namespace app
