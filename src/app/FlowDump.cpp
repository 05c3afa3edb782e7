/*
 * Registers a script command that waits for a dump value, and two providers that report the start
 * scene and the interstitial window. The command builds a new dump each time its step runs and
 * asks for another frame until the value matches or the time is up. The providers look their
 * objects up on every call and hold no pointers, so a scene change between dumps leaves nothing
 * stale in them.
 */
#include "app/FlowDump.h"

#include <chrono>
#include <optional>
#include <string>

#include "ads/ShowInterstitialManager.h"
#include "app/Dump.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "shell/StartAnimManager.h"
#include "shell/StartSceneManager.h"

namespace app {

namespace {

// The copy matters: some callers below pass a temporary string that is gone once the call ends.
rapidjson::Value Str(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

}  // namespace

void RegisterFlowDump() {
  // A native library answers on its own threads in wall time, which the fixed clock does not follow.
  ScriptCommands::Global().Add({"until", "until PATH VALUE [SECONDS]", 2, 3, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
    double seconds = 10;
    if (args.size() == 3) {
      const auto s = args.NonNegative(2, error);
      if (!s) return {};
      seconds = *s;
    }
    // Empty until the step first runs, so the time allowed counts from then and not from the
    // reading of the script. The step keeps it between frames in its own copy, which is why the
    // lambda is mutable.
    std::optional<std::chrono::steady_clock::time_point> until;
    return [path = args[0], expected = args[1], seconds, until](ScriptContext& ctx) mutable {
      const auto now = std::chrono::steady_clock::now();
      if (!until) until = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
      // A new document each frame, with every provider run again; value below points into it and
      // is valid only for this pass.
      const auto doc = BuildDump(ctx.engine, ctx.dumps);
      const rapidjson::Value* value = FindJsonPath(doc, path);
      // The match is tested before the deadline, so a value that arrives late but is there on this
      // frame still passes. With SECONDS 0 the first run can only match or ask for another frame,
      // because now equals the deadline and is not past it.
      if (value && JsonMatches(*value, expected)) return StepResult::Done;
      if (now > *until) {
        ctx.Failed("until " + path + ": expected " + expected + " within " + std::to_string(int(seconds)) + " s, got " +
                   (value ? JsonText(*value) : std::string("<missing>")));
        return StepResult::Done;
      }
      return StepResult::NextFrame;
    };
  }});

  DumpProviders::Global().Add("flow", [](engine::Engine& engine, rapidjson::Value& out,
                                         rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    // Either object may be missing. Each member then falls back to false, zero or an empty text,
    // so the same paths exist in every scene.
    const shell::StartSceneManager* start = shell::StartSceneManager::Instance(engine);
    const auto* intro = engine.FindObjectOfType<shell::StartAnimManager>();
    out.AddMember("startScene", start != nullptr, allocator);
    out.AddMember("progress", start ? double(start->progress) : 0.0, allocator);
    out.AddMember("remaining", start ? start->remaining : 0, allocator);
    out.AddMember("progressText", Str(start && start->progressText ? start->progressText->text : "", allocator), allocator);
    out.AddMember("countdownText", Str(start && start->progressTimer ? start->progressTimer->text : "", allocator), allocator);
    out.AddMember("isLoadNextScene", start && start->isLoadNextScene, allocator);
    // Read from the class and not from an instance, so the count is there without a start scene.
    out.AddMember("interstitialRequests", shell::StartSceneManager::interstitialRequests, allocator);
    out.AddMember("introFinished", intro && intro->finished(), allocator);
  });
  DumpProviders::Global().Add("interstitial", [](engine::Engine& engine, rapidjson::Value& out,
                                                 rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    // The scheduler and the timer are found separately, and one may exist without the other.
    const ads::ShowInterstitialManager* manager = ads::ShowInterstitialManager::Instance(engine);
    const ads::InterstitialContainer_Timer* timer = ads::InterstitialContainer_Timer::Instance(engine);
    out.AddMember("scheduler", manager != nullptr, allocator);
    out.AddMember("windowShown", manager && manager->windowShown(), allocator);
    out.AddMember("isInit", manager && manager->isInit, allocator);
    out.AddMember("graceLeft", manager ? manager->graceLeft() : 0.0, allocator);
    out.AddMember("timerReady", timer && timer->IsReady(), allocator);
  });
}

}  // namespace app
