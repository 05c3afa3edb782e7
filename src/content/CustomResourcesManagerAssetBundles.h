// CustomResourcesManagerAssetBundles: the content-package downloader.
//
// Added by the start-up loader to its own object when `enableAssetBundles` is set (or placed in a
// scene, for a run without the loader). It starts itself: reads "info.json" ("size", "version",
// "checksum") from the package folder, takes the package from the download cache when that address
// and version are stored, else downloads it, verifies its CRC-32, unpacks and stores it; registers
// the package's scenes with the engine (loadable by name) and its resources after the shipped
// ones; then opens `nextSceneName` and removes itself (the component only, never its object).
// Each frame of a download it reports `loadingProgress`, `loadingSpeed` and `loadingTime`.
//
//   outputPath              the package folder address: "file://" + the percent-encoded
//                           <data>/AssetBundles/Linux, unless `addressOverride` names another one
//   addressOverride         set by --asset-bundles ADDRESS (an http(s):// or file:// folder)
//   nextSceneName           the scene to open afterwards; pushed by the loader every frame. A
//                           component placed in a scene opens its own field `nextSceneName` instead
//                           when that is set
//   cacheRootOverride       the cache folder instead of $XDG_CACHE_HOME/isopaint (tests)
//   GetAssetBundlePath(isForEditor)  the folder with the prefix, or (true) without it
//   GetPlatform()           "Linux"
//   status                  what the dump shows (member "content"), kept after the component went
//
// Failures: a description that cannot be read keeps the defaults (version 1, checksum 0, size 0);
// a package that fails (transfer, checksum, a bad archive, an unverified remote package) is logged
// and the fallback scene (build index 1) opens instead of `nextSceneName`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/LoadingTexts.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class PackageDownload;
class DownloadCache;
}  // namespace engine

namespace content {

struct ContentStatus {
  std::string state = "none";  // "reading the description", "downloading", "cached", "failed"
  float progress = 0;
  std::string sizeText, speedText, timeText = kNoTime;
  bool isCached = false;
  std::string cachePath;             // the stored version's folder, once there is one
  std::vector<std::string> scenes;   // the package's scene names, once registered
  std::string error;
};

class CustomResourcesManagerAssetBundles : public engine::Component {
 public:
  static constexpr const char* kFolder = "AssetBundles";
  static constexpr const char* kPackage = "package";
  static constexpr const char* kInfo = "info.json";
  static constexpr int kFallbackScene = 1;

  // Process-wide values.
  static inline engine::Weak<CustomResourcesManagerAssetBundles> Instance;
  static inline std::string outputPath;
  static inline std::string nextSceneName;
  static inline std::string addressOverride;
  static inline std::string cacheRootOverride;
  static inline engine::Event<float> loadingProgress;
  static inline engine::Event<const std::string&> loadingSpeed;
  static inline engine::Event<const std::string&> loadingTime;
  static inline ContentStatus status;

  // A run's start: its address and cache overrides; the rest back to the start values.
  static void ResetProcessValues(std::string address, std::string cacheRoot);
  static std::string GetAssetBundlePath(bool isForEditor, const std::string& dataFolder);
  static std::string GetPlatform() { return "Linux"; }
  static std::string PercentEncodePath(const std::string& path);

  // Scene field: the scene that a downloader placed in a scene opens, whatever the loader pushes
  // (empty: the process-wide `nextSceneName`).
  std::string sceneNextSceneName;

  // Downloader state.
  int packagesCount = 1;
  int version = 1;
  std::uint32_t checksum = 0;
  double size = 0;  // in sizeUnit
  SizeUnit sizeUnit = SizeUnit::B;
  double sizeBytes = 0;
  float currentLoadingTime = 0.01f;
  bool isCached = false;

  CustomResourcesManagerAssetBundles();
  ~CustomResourcesManagerAssetBundles() override;

  void Awake() override;
  void OnDestroy() override;

  // Reads an "info.json" text into version, checksum and size, logging what cannot be read.
  void ReadDescription(const std::string& text);

 private:
  engine::Task LoadingSequence();
  engine::Task RequestDescription();
  engine::Task ProgressReporter();
  engine::Task Timer();
  void Report(float progress);
  void RegisterPackage();
  void Finish(bool failed);
  std::string dataFolder() const;

  std::unique_ptr<engine::DownloadCache> cache_;
  std::unique_ptr<engine::PackageDownload> download_;
  engine::TaskHandle reporter_, timer_;
  bool isInstance_ = false;
};

}  // namespace content
