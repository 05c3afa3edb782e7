/*
 * Starts the game, runs its frame loop and turns the outcome into an exit code. RunGame installs
 * the signal handlers and builds a Runtime; Start then prepares folders, logging, types, the
 * engine with its systems, the script and the first scene, in that order. Loop runs only if Start
 * returned kExitOk, and steps the engine until something asks it to stop. Start-up failures travel
 * back as return codes, with a line on the error stream.
 */
#include "app/Runtime.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/GameReports.h"
#include "app/Dump.h"
#include "app/NativeServices.h"
#include "app/Presentation.h"
#include "app/Registration.h"
#include "app/Script.h"
#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/AddressOpener.h"
#include "engine/Device.h"
#include "engine/audio/Audio.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Registry.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"


namespace app {

namespace fs = std::filesystem;

namespace {

// A signal handler may do little beyond writing a volatile sig_atomic_t, so it just raises this
// flag. Loop polls it before each frame and does the logging and quitting in ordinary code.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void OnStopSignal(int) { gStopSignal = 1; }

}  // namespace

// All or nothing: the first bad entry ends the read with an empty result and an `error` that names
// the file and the zero-based entry. The array's order is kept and gives the scenes their indices.
// An entry "Menu" becomes the file Menu.json in `scenesFolder`.
std::optional<std::vector<engine::SceneEntry>> ReadBuildList(const fs::path& file, const fs::path& scenesFolder,
                                                             std::string& error) {
  const auto text = engine::ReadWholeFile(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  rapidjson::Document doc;
  // The iterative parser keeps its state on the heap, so deeply nested input cannot overflow the
  // call stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size());
  if (doc.HasParseError()) {
    error = file.string() + ": not JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
            rapidjson::GetParseError_En(doc.GetParseError());
    return std::nullopt;
  }
  // Refusing an empty list here is what lets Start call front() and EnterFirstScene fall back on
  // index 0.
  if (!doc.IsArray() || doc.Empty()) {
    error = file.string() + ": expected a non-empty array of scene names";
    return std::nullopt;
  }
  std::vector<engine::SceneEntry> scenes;
  std::set<std::string> seen;
  for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
    const auto& v = doc[i];
    const std::string where = file.string() + ": entry " + std::to_string(i);
    if (!v.IsString() || v.GetStringLength() == 0) {
      error = where + ": expected a scene name";
      return std::nullopt;
    }
    const std::string name(v.GetString(), v.GetStringLength());
    // The name becomes a file name in the scenes folder and nothing else.
    if (!engine::Resources::CheckName(name).empty() || name.find('/') != std::string::npos) {
      error = where + ": \"" + name + "\" is not a plain scene name";
      return std::nullopt;
    }
    // insert reports false for a name that is already in the set. Scenes are looked up by name, so
    // a second entry with the same one would be ambiguous.
    if (!seen.insert(name).second) {
      error = where + ": \"" + name + "\" is listed twice";
      return std::nullopt;
    }
    scenes.push_back({name, (scenesFolder / (name + ".json")).string(), {}});
  }
  return scenes;
}

Runtime::Runtime(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Runtime::~Runtime() {
  // The script runner was built with a reference to the engine, so it goes first. The log sinks go
  // last, so that messages logged while the engine is torn down still reach them. After a failed
  // Start the pointers may be null, and reset then does nothing.
  script_.reset();
  DetachNative();
  engine_.reset();
  for (auto token : sinks_)
    if (token) engine::LogStream::Instance().Unsubscribe(token);
}

// Hands `code` back so that a caller can report and return in one expression.
int Runtime::Fail(int code, const std::string& line) {
  err_ << "isopaint: " << line << '\n' << std::flush;
  return code;
}

int Runtime::Start() {
  dataDir_ = engine::UserDataFolder(options_.dataDir);
  if (dataDir_.empty()) return Fail(kExitFailed, "no user data folder (HOME is unset); pass --data-dir DIR");
  std::string error;
  const auto assets = engine::FindAssetsFolder(options_.assetsDir, &error);
  // A folder that was named in the options but does not serve is a usage error; failing to find
  // one unaided is a plain failure.
  if (!assets) return Fail(options_.assetsDir.empty() ? kExitFailed : kExitUsage, error);
  // Absolute, so every file of the run is found where --assets said, whatever the working folder.
  assetsDir_ = fs::absolute(*assets);

  sinks_.push_back(engine::AttachStderrSink(options_.logLevel));
  // The log file lies in the data folder, so this sink has to wait until dataDir_ is known.
  sinks_.push_back(engine::AttachFileSink((dataDir_ / "isopaint.log").string()));
  engine::LogInfo("isopaint " ISOPAINT_VERSION ": data " + dataDir_.string() + ", assets " + assetsDir_.string() +
                  (options_.headless ? ", headless" : ""));

  RegisterAllTypes();
  engine::SetDeviceMemoryOverride(options_.deviceMemoryMB);
  content::CustomResourcesManagerAssetBundles::ResetProcessValues(options_.assetBundles, options_.cacheDir);
  ads::ResetAdsProcess(options_.seed);
  analytics::ResetAnalyticsProcess();
  std::unique_ptr<engine::Clock> clock;
  // A headless run gets a fixed step even when none was asked for, 1/60 of a second by default, so
  // its game time does not depend on the machine's speed. Giving fixedDt puts a window on the same
  // kind of clock.
  if (options_.headless || options_.fixedDt)
    clock = std::make_unique<engine::FixedStepClock>(options_.fixedDt.value_or(1.0 / 60.0));
  else
    clock = std::make_unique<engine::RealClock>();
  engine_ = std::make_unique<engine::Engine>(std::move(clock));
  engine_->SetPrefs(engine::OpenPrefs(dataDir_.string()));
  engine_->SetResources(std::make_unique<engine::Resources>(engine::ResourcesRoot(assetsDir_)));

  const fs::path scenes = engine::ScenesFolder(assetsDir_);
  auto buildList = ReadBuildList(scenes / "BuildList.json", scenes, error);
  if (!buildList) return Fail(kExitFailed, error);
  // Another boot scene keeps the name "SceneCustomCode" and its place: the scene flow counts on both.
  if (!options_.bootScene.empty()) buildList->front().file = options_.bootScene;
  engine_->SetBuildList(std::move(*buildList));
  engine_->SetSceneLoader(engine::LoadSceneFile);
  engine::Registry::Instance().InstallMessageHandler(*engine_);

  AttachPresentation(*engine_, options_);
  AttachNative(*engine_, options_);
  analytics::AttachGameReports(*engine_);
  engine::AttachAudio(*engine_, options_.headless);
  engine::AttachAddressOpener(*engine_, options_.headless);
  engine::AttachDevice(*engine_, {.window = !options_.headless,
                                  .limitFrames = !options_.headless && !options_.fixedDt,
                                  .dataFolder = dataDir_});

  // The script is parsed after the Attach calls, because AttachPresentation still adds commands,
  // and before the first scene, so that a script with errors ends the run before a scene is
  // entered.
  if (const int code = LoadScript(); code != kExitOk) return code;
  return EnterFirstScene();
}

int Runtime::LoadScript() {
  if (options_.script.empty()) return kExitOk;
  const auto text = engine::ReadWholeFile(options_.script);
  if (!text) return Fail(kExitUsage, "--script: cannot read \"" + options_.script + "\"");
  std::string error;
  auto script = ParseScript(*text, options_.script, ScriptCommands::Global(), error);
  if (!script) {
    // The parser's message is printed as it stands, without the prefix that Fail adds. An
    // unreadable script counts as a usage error, one that does not parse as a failure.
    err_ << error << '\n' << std::flush;
    return kExitFailed;
  }
  script_ = std::make_unique<ScriptRunner>(std::move(*script), *engine_, DumpProviders::Global(), out_, err_);
  return kExitOk;
}

int Runtime::EnterFirstScene() {
  int index = 0;
  if (!options_.scene.empty()) {
    // A negative index means that the name is unknown; the message then lists the valid names,
    // separated by commas. With no scene option the index stays 0, the boot scene.
    index = engine_->SceneIndex(options_.scene);
    if (index < 0) {
      std::string names;
      for (const auto& s : engine_->buildList()) names += (names.empty() ? "" : ", ") + s.name;
      return Fail(kExitUsage, "--scene: no scene \"" + options_.scene + "\" in the build list (" + names + ")");
    }
  }
  if (!engine_->LoadSceneNow(index))
    return Fail(kExitFailed, "scene \"" + engine_->buildList()[static_cast<std::size_t>(index)].name + "\" cannot be entered");
  return kExitOk;
}

// A window on the real clock whose last frame repeated the one before (nothing was drawn) sleeps
// until input arrives, for at most a tenth of a second (timed waits and polling components keep
// running), or one frame while a tween runs. Headless and fixed-step runs never wait.
void Runtime::IdleUntilSomethingHappens() {
  if (options_.headless || options_.fixedDt) return;
  auto* renderer = engine_->GetSystem<engine::Renderer>();
  auto* input = engine_->GetSystem<engine::Input>();
  if (!renderer || !input || !renderer->lastFrameUnchanged()) return;
  input->WaitForEvent(engine_->tweens().count() > 0 ? 1.0 / 60.0 : 0.1);
}

int Runtime::Loop() {
  engine::Engine& e = *engine_;
  int64_t framesRun = 0;
  // Clock time is compared with a little slack: fixed steps summed in doubles land a hair short.
  constexpr double kSlack = 1e-9;
  while (!e.quitRequested()) {
    if (gStopSignal) {
      engine::LogInfo("stop signal: quitting");
      e.RequestQuit();
      break;
    }
    // The limits are tested before the frame is run, so a limit of 0 frames runs none.
    if (options_.frames && framesRun >= *options_.frames) break;
    // With a limit of 1 second and steps of 1/60, sixty steps may add up to slightly less than 1;
    // the slack ends the run there instead of after a 61st frame.
    if (options_.seconds && e.time().realtimeSinceStartup + kSlack >= *options_.seconds) break;
    if (script_ && !script_->WantsFrame()) break;
    e.Step();
    ++framesRun;
    IdleUntilSomethingHappens();
  }
  // A window writes a screenshot at the end of the frame after the request: draw that frame too,
  // so a script that takes a picture and quits still gets it.
  if (auto* renderer = e.GetSystem<engine::Renderer>(); renderer && renderer->HasPendingScreenshots()) e.Step();
  // Each way out of the loop comes through here, so the quit notice is sent whether the run ended
  // by request, signal, limit or script.
  e.NotifyQuit();
  // Stopping by a signal or a limit is not a failure in itself. The code becomes kExitFailed for a
  // nonzero engine status, a failed script or check, or a failed scene.
  if (e.exitStatus() != 0) return kExitFailed;
  if (script_ && (script_->failed() || script_->checksFailed())) return kExitFailed;
  if (e.sceneFailed()) return kExitFailed;
  return kExitOk;
}

int RunGame(const Options& options) {
  // Cleared so that a signal caught in an earlier run of the same process does not end this one
  // before its first frame.
  gStopSignal = 0;
  const auto previousInt = std::signal(SIGINT, OnStopSignal);
  const auto previousTerm = std::signal(SIGTERM, OnStopSignal);
  int code = kExitOk;
  {
    // The inner block destroys the Runtime before the previous handlers return, so a signal during
    // teardown meets OnStopSignal and not the default action, which would end the process midway.
    Runtime runtime(options, std::cout, std::cerr);
    code = runtime.Start();
    if (code == kExitOk) code = runtime.Loop();
  }
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  return code;
}

}  // namespace app
