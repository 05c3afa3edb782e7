// The start-up loader with its content switch: the downloader joins the loader's own object, takes
// the scene to open from the loader, and the start step leaves the scene change to it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "config/CustomQualitySetup.h"
#include "config/QvParseJsonConfig.h"
#include "content/ContentTypes.h"
#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/LocalHttpServer.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/ZipFixture.h"
#include "engine/core/DownloadCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Quality.h"
#include "logging/QvLoggerConsole.h"
#include "shell/CustomResourcesManager.h"

namespace {

using content::CustomResourcesManagerAssetBundles;
using shell::CustomResourcesManager;
namespace fs = std::filesystem;

// Loader, parser, logger, quality and downloader all keep process-wide state, so it is reset both
// before and after the test. The server is declared last and so destroyed first, while the
// `release` flag its handler reads is still alive.
class LoaderHookTest : public ::testing::Test {
 protected:
  LoaderHookTest() { content::RegisterContentTypes(); }
  void SetUp() override { Reset(); }
  void TearDown() override {
    release = true;  // a server still holding the package lets it go before it stops
    Reset();
  }
  void Reset() {
    CustomResourcesManager::ResetProcessState();
    config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
    logging::QvLoggerConsole::ResetProcessState();
    config::CustomQualitySetup::ResetProcessState();
    engine::ResetQualityState();
    // The empty address clears the one set by a test, and the cache moves into the scratch folder,
    // so a package stored by an earlier test cannot be picked up.
    CustomResourcesManagerAssetBundles::ResetProcessValues("", (folder / "cache").string());
  }

  enginetest::ScratchFolder folder;
  enginetest::LogCapture log;
  engine::Engine engine;
  std::atomic<bool> release{false};
  std::optional<enginetest::LocalHttpServer> server;
};

TEST_F(LoaderHookTest, TheDownloaderJoinsTheLoadersObjectAndOpensTheLoadersScene) {
  // The loader reads both files from the data folder at start-up, so the test supplies a small
  // project and one build.
  folder.Write("data/qv_project.txt", R"({"project_info": {"available_languages": ["EN"], "banner_method": "none",
      "banner_position": {"x": "center", "y": "bottom"}, "orientation": "p", "resolutions": []}})");
  folder.Write("data/qv_builds.txt", R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "linux",
      "language": ["EN"], "has_banner": false, "build_type": "release"}]})");
  fs::create_directories(folder / "resources/CustomCode");
  // The package comes from a local server that holds it back until the test lets it go: on a fast
  // machine a file:// package can be fetched, registered and opened within the downloader's first
  // frame, before the test has looked at where the downloader lives.
  ASSERT_TRUE(enginetest::WriteZip(folder / "package", {{"scenes/Bonus.json", R"({"objects": [{"name": "BonusMark"}]})"}}));
  const auto crc = *engine::FileCrc32(folder / "package");
  std::ifstream zip(folder / "package", std::ios::binary);
  const std::string package{std::istreambuf_iterator<char>(zip), {}};
  const std::string info = R"({"size": 200, "version": 1, "checksum": )" + std::to_string(crc) + "}";
  // The description and the package are captured by value, so the handler owns its bytes. Only
  // `release` is reached through `this`, and it is atomic because the test sets it while the
  // handler may be waiting on it.
  server.emplace([this, info, package](const std::string& path) -> std::optional<std::string> {
    using Server = enginetest::LocalHttpServer;
    if (path == "/Linux/info.json") return Server::Response(200, info);
    // The wait has a limit, so a test that fails before setting `release` does not leave the
    // handler blocked for good.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!release && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Server::Response(200, package);
  });
  ASSERT_TRUE(server->running());
  // This replaces the empty address set by Reset, and it has to happen before scene 0 is loaded,
  // since that load creates the loader that brings in the downloader.
  CustomResourcesManagerAssetBundles::ResetProcessValues(server->Url("/Linux"), (folder / "cache").string());
  config::QvConfigsParser::QvParseJsonConfig::dataFolder = (folder / "data").string();
  engine.SetResources(std::make_unique<engine::Resources>(folder / "resources"));
  engine.SetSceneLoader(engine::LoadSceneFile);
  CustomResourcesManager* loader = nullptr;
  // Both fields are set between BeginBatch and EndBatch, so they are in place when the batch
  // closes. The pointer is kept for the later comparisons of objects. The second scene, Start, is
  // what the start step would open if it did not leave the change to the downloader.
  engine.SetBuildList({{"SceneCustomCode", "", [&](engine::Engine& e) {
                          auto* object = e.CreateObject("CustomCode");
                          e.BeginBatch();
                          loader = object->AddComponent<CustomResourcesManager>();
                          loader->enableAssetBundles = true;
                          loader->assetBundlesNextSceneName = "Bonus";
                          e.EndBatch();
                        }},
                       {"Start", "", [](engine::Engine& e) { e.CreateObject("StartMarker"); }}});
  ASSERT_TRUE(engine.LoadSceneNow(0));

  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The downloader does not exist right after the scene load; the loader adds it in a later frame,
  // so frames run until it appears or ten seconds pass.
  while (!CustomResourcesManagerAssetBundles::Instance && std::chrono::steady_clock::now() < until) {
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(CustomResourcesManagerAssetBundles::nextSceneName, "Bonus") << "pushed by the loader";
  auto* downloader = CustomResourcesManagerAssetBundles::Instance.get();
  ASSERT_NE(downloader, nullptr);
  // Comparing addresses shows that it is the very same object, not another one with the same name.
  EXPECT_EQ(&downloader->gameObject(), &loader->gameObject());
  // With the package held back, the downloader cannot change the scene itself. If the active scene
  // changed during these frames, the start step would have done it.
  for (int k = 0; k < 60; ++k) engine.Step();  // a second of frames, past the start step's delay
  EXPECT_EQ(engine.activeScene().name, "SceneCustomCode") << "the start step leaves the scene change to the downloader";
  EXPECT_EQ(CustomResourcesManagerAssetBundles::Instance.get(), downloader) << "still waiting for the package";
  release = true;
  until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (CustomResourcesManagerAssetBundles::Instance && std::chrono::steady_clock::now() < until) {
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The downloader asks for the scene change in its last frame, so one more frame is needed before
  // the new scene is active.
  engine.Step();
  EXPECT_EQ(engine.activeScene().name, "Bonus") << "the downloader's scene, not the start step's";
  EXPECT_NE(engine.Find("BonusMark"), nullptr);
  EXPECT_NE(engine.Find("CustomCode"), nullptr) << "the loader's object stays";
  // Only the downloader component is gone. The loader is still the registered instance and counts
  // as initialised after the scene change.
  EXPECT_EQ(CustomResourcesManager::Instance(), loader);
  EXPECT_TRUE(CustomResourcesManager::isInit);
  EXPECT_EQ(CustomResourcesManagerAssetBundles::status.state, "cached");
}

}  // namespace
