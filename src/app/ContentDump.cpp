/*
 * Shows the content downloader's status in the dump and lets a script wait for it. Both sides read
 * the downloader's static status and neither changes it. The command parses its optional words
 * once, then returns a step that is called frame after frame until the state is reached or the
 * time is up.
 */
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
    // Taken from the downloader itself, while the members around it come from its status.
    out.AddMember("address", Str(Downloader::outputPath, a), a);
    out.AddMember("error", Str(s.error, a), a);
  });
}

void RegisterContentCommands(ScriptCommands& commands) {
  commands.Add({"content", "content wait [downloading|done] [SECONDS]", 1, 3,
                [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  if (!args.OneOf(0, {"wait"}, error)) return {};
                  bool untilDownloading = false;
                  double seconds = 30;
                  std::size_t next = 1;
                  // The word is consumed only when it matches; anything else stays at next to be
                  // read as the seconds. So "wait 5" leaves next at 1, and "wait done 5" moves it
                  // to 2.
                  if (args.size() > next && (args[next] == "downloading" || args[next] == "done"))
                    untilDownloading = args[next++] == "downloading";
                  // At most one argument may be left for the seconds. "wait 5 6" has size 3 with
                  // next at 1, and 3 > 2 is refused; "wait done 5" has next at 2 and passes.
                  if (args.size() > next + 1) {
                    error = "content wait: expected [downloading|done] [SECONDS]";
                    return {};
                  }
                  if (args.size() > next) {
                    const auto s = args.NonNegative(next, error);
                    if (!s) return {};
                    seconds = *s;
                  }
                  // The download runs in real time while frames run on the game's clock: the bound is
                  // wall time.
                  std::optional<std::chrono::steady_clock::time_point> until;
                  return [seconds, until, untilDownloading](ScriptContext& ctx) mutable {
                    // The deadline is set on the step's first call, not at parsing, so time spent
                    // in earlier script steps does not count. The lambda is mutable to keep it
                    // between frames.
                    if (!until)
                      until = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
                    // Tested before the deadline, so a package that finishes in the last frame
                    // still passes. A failed package also ends the wait here without failing the
                    // run; a script that cares has to look at the state.
                    if (Finished(Downloader::status)) return StepResult::Done;
                    if (untilDownloading && Downloader::status.state == "downloading") return StepResult::Done;
                    if (std::chrono::steady_clock::now() > *until) {
                      ctx.Fail(std::string("content wait: the package has not ") +
                               (untilDownloading ? "started downloading" : "finished loading") + " after " + std::to_string(seconds) +
                               " s (state \"" + Downloader::status.state + "\")");
                      return StepResult::Fail;
                    }
                    // Gives the frame back so that the game keeps running, and checks again on the
                    // next one.
                    return StepResult::NextFrame;
                  };
                }});
}

}  // namespace app
