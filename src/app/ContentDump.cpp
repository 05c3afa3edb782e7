#include "app/ContentDump.h"

#include <chrono>
#include <optional>

#include "app/Dump.h"
#include "app/Script.h"
#include "content/CustomResourcesManagerAssetBundles.h"

namespace app {

namespace {

using Downloader = content::CustomResourcesManagerAssetBundles;

rapidjson::Value Str(const std::string& s, rapidjson::Document::AllocatorType& a) {
  return rapidjson::Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), a);
}

bool Finished(const content::ContentStatus& s) { return s.state == "cached" || s.state == "failed"; }

}  // namespace

void RegisterContentDump() {
  DumpProviders::Global().Add("content", [](engine::Engine&, rapidjson::Value& out,
                                            rapidjson::Document::AllocatorType& a) {
    const content::ContentStatus& s = Downloader::status;
    out.SetObject();
    out.AddMember("state", Str(s.state, a), a);
    out.AddMember("progress", rapidjson::Value(double(s.progress)), a);
    out.AddMember("sizeText", Str(s.sizeText, a), a);
    out.AddMember("speedText", Str(s.speedText, a), a);
    out.AddMember("timeText", Str(s.timeText, a), a);
    out.AddMember("isCached", rapidjson::Value(s.isCached), a);
    out.AddMember("cachePath", Str(s.cachePath, a), a);
    rapidjson::Value scenes(rapidjson::kArrayType);
    for (const auto& name : s.scenes) scenes.PushBack(Str(name, a), a);
    out.AddMember("scenes", scenes, a);
    out.AddMember("address", Str(Downloader::outputPath, a), a);
    out.AddMember("error", Str(s.error, a), a);
  });
}

void RegisterContentCommands(ScriptCommands& commands) {
  commands.Add({"content", "content wait [SECONDS]", 1, 2, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  if (!args.OneOf(0, {"wait"}, error)) return {};
                  double seconds = 30;
                  if (args.size() == 2) {
                    const auto s = args.NonNegative(1, error);
                    if (!s) return {};
                    seconds = *s;
                  }
                  // The download runs in real time while frames run on the game's clock: the bound is
                  // wall time.
                  std::optional<std::chrono::steady_clock::time_point> until;
                  return [seconds, until](ScriptContext& ctx) mutable {
                    if (!until)
                      until = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
                    if (Finished(Downloader::status)) return StepResult::Done;
                    if (std::chrono::steady_clock::now() > *until) {
                      ctx.Fail("content wait: the package has not finished loading after " + std::to_string(seconds) +
                               " s (state \"" + Downloader::status.state + "\")");
                      return StepResult::Fail;
                    }
                    return StepResult::NextFrame;
                  };
                }});
}

}  // namespace app
