#include "app/LocalizationDump.h"

#include "app/Dump.h"
#include "localization/Words.h"

namespace app {

void RegisterLocalizationDump() {
  DumpProviders::Global().Add("words", [](engine::Engine&, rapidjson::Value& out,
                                          rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const std::string code = localization::Words::GetLocalization();
    out.AddMember("language", rapidjson::Value(code.c_str(), static_cast<rapidjson::SizeType>(code.size()), allocator),
                  allocator);
  });
}

}  // namespace app
