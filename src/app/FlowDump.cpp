#include "app/FlowDump.h"

#include <string>

#include "app/Dump.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "shell/StartAnimManager.h"
#include "shell/StartSceneManager.h"

namespace app {

namespace {

rapidjson::Value Str(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

}  // namespace

void RegisterFlowDump() {
  DumpProviders::Global().Add("flow", [](engine::Engine& engine, rapidjson::Value& out,
                                         rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const shell::StartSceneManager* start = shell::StartSceneManager::Instance(engine);
    const auto* intro = engine.FindObjectOfType<shell::StartAnimManager>();
    out.AddMember("startScene", start != nullptr, allocator);
    out.AddMember("progress", start ? double(start->progress) : 0.0, allocator);
    out.AddMember("remaining", start ? start->remaining : 0, allocator);
    out.AddMember("progressText", Str(start && start->progressText ? start->progressText->text : "", allocator), allocator);
    out.AddMember("countdownText", Str(start && start->progressTimer ? start->progressTimer->text : "", allocator), allocator);
    out.AddMember("isLoadNextScene", start && start->isLoadNextScene, allocator);
    out.AddMember("interstitialRequests", shell::StartSceneManager::interstitialRequests, allocator);
    out.AddMember("introFinished", intro && intro->finished(), allocator);
  });
}

}  // namespace app
