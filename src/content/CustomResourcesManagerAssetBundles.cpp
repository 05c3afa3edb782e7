/*
 * Runs the content download as coroutines on the component. Awake settles the address and the
 * cache, then starts LoadingSequence, which first waits for RequestDescription, because the
 * version and checksum read there go into the package request, and then polls the PackageDownload
 * until it is done. During a transfer ProgressReporter and Timer run beside it and meet in
 * currentLoadingTime, which Report turns into a speed. Success and failure both end in Finish,
 * which picks the scene to open and removes the component, while the results stay readable in the
 * static status.
 */
#include "content/CustomResourcesManagerAssetBundles.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/ContentPackage.h"
#include "engine/core/DataFolders.h"
#include "engine/core/DownloadCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/WebRequest.h"
#include "logging/QvLogger.h"

namespace content {

namespace {

const logging::QvLogger& Log() {
  static const logging::QvLogger logger = logging::QvLogger::GetInstance("CustomResourceManager: ");
  return logger;
}

// "Each value is read through its text form": a number, or a string that holds one whole.
std::optional<double> NumberOf(const rapidjson::Value& v, std::string& why) {
  if (v.IsNumber()) return v.GetDouble();
  if (v.IsString()) {
    const char* begin = v.GetString();
    const char* end = begin + v.GetStringLength();
    double out = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars ignores the locale and skips no leading space, and ptr must reach the end, so
    // "12" passes while " 12", "12 " and "12MB" fail. It also accepts "inf" and "nan", which
    // isfinite drops.
    if (ec == std::errc() && ptr == end && begin != end && std::isfinite(out)) return out;
    why = "the value \"" + std::string(begin, end) + "\" is not a number";
    return std::nullopt;
  }
  why = "the value is not a number";
  return std::nullopt;
}

// The range test has to come before the callers' casts, because casting an out-of-range double to
// an integer is undefined. A double holds every 32-bit integer exactly, so for the checksum
// 4294967295 passes, while 4294967296 and 1.5 do not.
std::optional<double> WholeIn(const rapidjson::Value& v, double low, double high, std::string& why) {
  const auto n = NumberOf(v, why);
  if (!n) return std::nullopt;
  if (std::floor(*n) != *n || *n < low || *n > high) {
    why = "the value " + NumberText(*n) + " is not a whole number from " + NumberText(low) + " to " + NumberText(high);
    return std::nullopt;
  }
  return n;
}

}  // namespace

CustomResourcesManagerAssetBundles::CustomResourcesManagerAssetBundles() = default;
CustomResourcesManagerAssetBundles::~CustomResourcesManagerAssetBundles() = default;

// The two overrides take effect at the next Awake, which reads them. Event listeners stay
// connected.
void CustomResourcesManagerAssetBundles::ResetProcessValues(std::string address, std::string cacheRoot) {
  Instance.reset();
  outputPath.clear();
  nextSceneName.clear();
  addressOverride = std::move(address);
  cacheRootOverride = std::move(cacheRoot);
  status = {};
}

std::string CustomResourcesManagerAssetBundles::PercentEncodePath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: as a negative signed char, a byte from 0x80 up would index kHex out
  // of bounds. A space (0x20) becomes %20, and a UTF-8 letter is encoded byte by byte, such as C3
  // A9 to %C3%A9.
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

std::string CustomResourcesManagerAssetBundles::GetAssetBundlePath(bool isForEditor, const std::string& dataFolder) {
  const std::string folder = (std::filesystem::path(dataFolder) / kFolder / GetPlatform()).string();
  return isForEditor ? folder : "file://" + PercentEncodePath(folder);
}

std::string CustomResourcesManagerAssetBundles::dataFolder() const {
  return engine::PackagedDataFolder(engine().resources().Root().parent_path()).string();
}

void CustomResourcesManagerAssetBundles::Awake() {
  if (auto* live = Instance.get(); live && live != this) {
    // The downloader shares the loader's object: only this component goes, never the object.
    engine().Destroy(static_cast<engine::Component*>(this));
    return;
  }
  Instance = this;
  isInstance_ = true;
  // Trailing slashes are cut because file names are joined with "/" later and the joined address
  // is also the cache key: "pack/" and "pack" must both give "pack/package".
  outputPath = addressOverride.empty() ? GetAssetBundlePath(false, dataFolder()) : addressOverride;
  while (outputPath.size() > 1 && outputPath.back() == '/') outputPath.pop_back();
  status = {};
  cache_ = std::make_unique<engine::DownloadCache>(cacheRootOverride.empty() ? engine::DownloadCache::DefaultRoot()
                                                                             : std::filesystem::path(cacheRootOverride));
  // Started last, since the sequence uses outputPath, status and cache_.
  StartTask(LoadingSequence());
}

void CustomResourcesManagerAssetBundles::OnDestroy() {
  download_.reset();  // a transfer still running is cancelled and its temporaries removed
}

// The keys are read independently: a bad one is logged and its member keeps the earlier value,
// while the others are still taken.
void CustomResourcesManagerAssetBundles::ReadDescription(const std::string& text) {
  rapidjson::Document doc;
  // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  std::string notObject;
  if (doc.HasParseError())
    notObject = std::string("info.json is not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                " at offset " + std::to_string(doc.GetErrorOffset());
  else if (!doc.IsObject())
    notObject = "info.json is not a JSON object";

  // A parse error or a non-object fills `why` before the lookup. FindMember is then skipped, as it
  // may only be called on an object, and the same reason is logged for each key.
  auto read = [&](const char* key, auto&& parse) {
    std::string why = notObject;
    if (why.empty()) {
      const auto it = doc.FindMember(key);
      if (it == doc.MemberEnd()) why = "the key is missing";
      else if (parse(it->value, why)) return;
    }
    Log().LogError(std::string("Key '") + key + "' not found at info.json!\n" + why);
  };
  read("size", [&](const rapidjson::Value& v, std::string& why) {
    const auto n = NumberOf(v, why);
    if (n && *n < 0) why = "the size is negative";
    if (!n || *n < 0) return false;
    // The exact byte count is kept for the speed and time sums; size and sizeUnit are its rounded
    // form for display.
    sizeBytes = *n;
    const PackageSize converted = ConvertSize(sizeBytes);
    size = converted.size;
    sizeUnit = converted.unit;
    return true;
  });
  read("version", [&](const rapidjson::Value& v, std::string& why) {
    const auto n = WholeIn(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), why);
    if (n) version = static_cast<int>(*n);
    return n.has_value();
  });
  read("checksum", [&](const rapidjson::Value& v, std::string& why) {
    const auto n = WholeIn(v, 0, 4294967295.0, why);
    if (n) checksum = static_cast<std::uint32_t>(*n);
    return n.has_value();
  });
}

engine::Task CustomResourcesManagerAssetBundles::RequestDescription() {
  status.state = "reading the description";
  engine::WebRequest request = engine::WebRequest::Get(outputPath + "/" + kInfo, {.maxBytes = 64 * 1024});
  co_await engine::WaitUntil{[&] { return request.done(); }};
  // A failed request does not stop the sequence, which goes on with the values the members already
  // hold.
  if (!request.result().ok)
    Log().LogError(request.result().error);
  else
    ReadDescription(request.result().text);
  status.sizeText = SizeText({size, sizeUnit});
  Log().Log("AssetBundle size: " + NumberText(size) + " " + SizeUnitName(sizeUnit) + ", version: " + std::to_string(version));
}

engine::Task CustomResourcesManagerAssetBundles::LoadingSequence() {
  co_await RequestDescription();
  // One local copy serves both the cache check and the request, so they name the same entry even
  // if outputPath changes during the wait.
  const std::string address = outputPath + "/" + kPackage;
  const auto check = cache_->Check(address, version);
  if (!check.error.empty()) Log().LogError("AssetBundle loading error!\n" + check.error);
  // A stale or unreadable entry is not cleared here: storing the new version replaces this
  // address's other versions and leaves every other address alone.
  download_ = std::make_unique<engine::PackageDownload>(*cache_, engine::PackageRequest{address, version, checksum});
  if (!download_->warning().empty()) Log().LogWarning(download_->warning());
  // Both must agree: an entry found by the check does not count as cached unless the download
  // object took the package from there.
  isCached = check.cached && download_->fromCache();
  status.isCached = isCached;
  if (download_->downloading()) {
    status.state = "downloading";
    reporter_ = StartTask(ProgressReporter());
    timer_ = StartTask(Timer());
  }
  co_await engine::WaitUntil{[&] {
    download_->Poll();
    return download_->done();
  }};
  // Both tasks stop before either ending, so no later Report can follow the final one.
  reporter_.Stop();
  timer_.Stop();
  if (download_->state() == engine::PackageDownload::State::Failed) {
    status.state = "failed";
    status.error = download_->error();
    Log().LogError(download_->error());
    Finish(true);
    co_return;
  }
  // ProgressReporter sends values only while downloading() holds, so its last one may be below 1;
  // this one fills the bar.
  if (!isCached) Report(1.0f);
  if (!download_->cleanupError().empty()) Log().LogWarning(download_->cleanupError());
  RegisterPackage();
  status.state = "cached";
  status.progress = 1;
  Finish(false);
}

void CustomResourcesManagerAssetBundles::RegisterPackage() {
  const std::filesystem::path content = download_->contentFolder();
  status.cachePath = content.parent_path().string();
  const auto& scenes = download_->scenes();
  // Without scenes the package's resources are not added either, and the caller still goes on to
  // Finish(false).
  if (scenes.empty()) {
    Log().LogError("AssetBundle is empty!");
    return;
  }
  engine().resources().AddPackageRoot(content / engine::kPackageResourcesFolder);
  // The changes go into a copy that is installed once at the end. New scenes are only appended, so
  // an index from the engine's own list also fits the copy.
  auto list = engine().buildList();
  std::string lines;
  for (const std::string& entry : scenes) {
    lines += entry.substr(entry.rfind('/')) + "\n";
    const std::string name = engine::PackageSceneName(entry);
    const std::string file = (content / entry).string();
    const int index = engine().SceneIndex(name);
    // The same name with the same file is a scene registered before: it is listed in status but
    // not added twice. With a different file the scene already in the list wins.
    if (index >= 0 && list[static_cast<std::size_t>(index)].file != file) {
      Log().LogError("the package's scene " + name + " is not loaded: the game has a scene of that name");
      continue;
    }
    if (index < 0) list.push_back({name, file, {}});
    status.scenes.push_back(name);
  }
  engine().SetBuildList(std::move(list));
  Log().Log("AssetBundle successfully cached: \n" + lines);
}

void CustomResourcesManagerAssetBundles::Finish(bool failed) {
  if (failed) {
    // Index 1 exists only when the list holds at least two scenes; with fewer, no scene is loaded.
    if (static_cast<int>(engine().buildList().size()) > kFallbackScene) engine().LoadScene(kFallbackScene);
  } else if (const std::string& next = sceneNextSceneName.empty() ? nextSceneName : sceneNextSceneName; !next.empty()) {
    // The name is read only now, so one pushed during the download still counts. When both names
    // are empty, just the component goes.
    engine().LoadScene(next);
  }
  engine().Destroy(static_cast<engine::Component*>(this));
}

engine::Task CustomResourcesManagerAssetBundles::ProgressReporter() {
  for (;;) {
    // OnDestroy resets download_, hence the null test before each use.
    if (download_ && download_->downloading()) Report(download_->progress());
    co_await engine::NextFrame{};
  }
}

engine::Task CustomResourcesManagerAssetBundles::Timer() {
  for (;;) {
    // Adds before it waits, so the first step already makes 1.01 out of the initial 0.01. That
    // small start keeps the divisor of the speed above zero.
    currentLoadingTime += 1;
    co_await engine::WaitForSeconds{1};
  }
}

// The speed is the average since the start, not the current rate, and the time left is derived
// from it. status is filled before the events are raised, so a listener that reads it sees the
// same values.
void CustomResourcesManagerAssetBundles::Report(float progress) {
  const double speed = SpeedBytesPerSecond(progress, sizeBytes, packagesCount, currentLoadingTime);
  status.progress = progress;
  status.speedText = SpeedText(speed);
  status.timeText = TimeText(progress, sizeBytes, packagesCount, speed);
  if (loadingProgress.HasListeners()) loadingProgress.Raise(progress);
  if (loadingSpeed.HasListeners()) loadingSpeed.Raise(status.speedText);
  if (loadingTime.HasListeners()) loadingTime.Raise(status.timeText);
}

}  // namespace content
