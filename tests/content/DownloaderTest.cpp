// The content downloader on a headless engine: the description read, the package fetched over
// file:// and loopback HTTP, cached, its scenes registered and opened, its events reported, and each
// failure logged with the fallback scene opened instead.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/ContentTypes.h"
#include "content/CustomResourcesManagerAssetBundles.h"
#include "engine/core/DownloadCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/LocalHttpServer.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/ZipFixture.h"

namespace {

using Downloader = content::CustomResourcesManagerAssetBundles;
using enginetest::LocalHttpServer;
using enginetest::ScratchFolder;
namespace fs = std::filesystem;

// Reads the whole file in binary mode, so package bytes compare exactly. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when at least one line contains `part` anywhere. Tests match a fragment this way because
// the full messages also carry sizes, addresses and other varying text.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// The downloader keeps its address, status, events and instance in statics, so the constructor and
// the destructor both reset them, and no test sees what another left behind. Members are built
// before the constructor body runs, so the folder and the log capture already exist when the
// engine is set up.
class DownloaderTest : public ::testing::Test {
 public:  // the failure table reaches the helpers
  DownloaderTest() {
    content::RegisterContentTypes();
    // The cache lies inside the scratch folder, so each test starts with nothing cached and leaves
    // nothing on the machine.
    Downloader::ResetProcessValues("", (dir / "cache").string());
    fs::create_directories(dir / "assets/resources");
    engine.SetResources(std::make_unique<engine::Resources>(dir / "assets/resources"));
    engine.SetSceneLoader(engine::LoadSceneFile);
    // Boot, Fallback and Menu take indexes 0, 1 and 2, so a scene registered from a package can
    // only get 3 or more. Failed runs are expected to end in Fallback.
    engine.SetBuildList({{"Boot", "", [](engine::Engine&) {}},
                         {"Fallback", "", [](engine::Engine&) {}},
                         {"Menu", "", [](engine::Engine&) {}}});
    // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(engine.LoadSceneNow(0));
  }
  ~DownloaderTest() override { Downloader::ResetProcessValues("", ""); }

  fs::path Folder() const { return dir / "assets/data/AssetBundles/Linux"; }

  // The package in the packaged folder, with an info.json naming its CRC (or `info` as given).
  std::uint32_t Ship(const std::vector<enginetest::ZipEntry>& entries, std::optional<std::string> info = {}) {
    // The package must be on disk before the description is made, since its size and CRC are read
    // back from the file. The CRC of the real package is returned even when `info` names another,
    // which is how the wrong checksum case gets its mismatch.
    fs::create_directories(Folder());
    EXPECT_TRUE(enginetest::WriteZip(Folder() / "package", entries));
    const std::uint32_t crc = *engine::FileCrc32(Folder() / "package");
    dir.Write("assets/data/AssetBundles/Linux/info.json",
              info ? *info
                   : R"({"size": )" + std::to_string(fs::file_size(Folder() / "package")) + R"(, "version": 2, "checksum": )" +
                         std::to_string(crc) + "}");
    return crc;
  }

  // The next scene is set before the component is added, because the downloader already registers
  // itself during AddComponent. The object is kept across scene loads, so the downloader survives
  // while scenes change and tests can still find its object afterwards.
  Downloader* Start(const std::string& next = "BonusMenu") {
    auto* o = engine.CreateObject("CustomResourcesManager");
    engine.DontDestroyOnLoad(o);
    Downloader::nextSceneName = next;
    return o->AddComponent<Downloader>();
  }

  // Frames until the downloader is gone (it removes itself), at most a few seconds of wall time.
  bool RunToEnd() {
    // Instance turning null is the sign of the end, for success and failure alike, so callers
    // check the status to tell them apart. If the deadline passes first, the result is false and
    // the test stops there. The steady clock keeps the limit independent of system time changes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Downloader::Instance && std::chrono::steady_clock::now() < until) {
      engine.Step();
      // Frames run far faster than a transfer. The pause keeps the loop from spinning and leaves
      // time for a server in the same process to answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.Step();  // the scene change requested in the last frame
    return !Downloader::Instance;
  }

  std::vector<std::string> Lines(engine::LogType type) const { return log.Of(type); }

  // The order matters: members are destroyed in reverse, so the engine goes first, while the log
  // capture and the folder its resources point into still exist.
  ScratchFolder dir;
  enginetest::LogCapture log;
  engine::Engine engine;
};

// The folder inside the package decides an entry's use: files under scenes/ become scenes named
// after the file, and files under resources/ load by their path without extension, so
// resources/Levels/101.json is asked for as Levels/101. The scenes are listed in this same order.
const std::vector<enginetest::ZipEntry> kPack = {
    {"scenes/BonusMenu.json", R"({"objects": [{"name": "BonusTitle"}]})"},
    {"resources/Levels/101.json", "bonus figure"},
    {"scenes/BonusLevel.json", R"({"objects": []})"},
};

TEST_F(DownloaderTest, LocalPackageIsCachedRegisteredAndItsSceneOpened) {
  Ship(kPack);
  Start();
  // The address is already worked out when AddComponent returns, before the first frame runs.
  EXPECT_EQ(Downloader::outputPath, "file://" + Downloader::PercentEncodePath(Folder().string()));
  ASSERT_TRUE(RunToEnd());

  EXPECT_EQ(engine.activeScene().name, "BonusMenu");
  EXPECT_NE(engine.Find("BonusTitle"), nullptr) << "the package's scene file was loaded";
  EXPECT_NE(engine.Find("CustomResourcesManager"), nullptr) << "only the component went";
  EXPECT_EQ(engine.resources().LoadText("Levels/101"), "bonus figure");
  EXPECT_GE(engine.SceneIndex("BonusLevel"), 3);
  const auto& s = Downloader::status;
  EXPECT_EQ(s.state, "cached");
  // The state says where the run ended, while isCached says whether the package was already there
  // at the start. A first run therefore ends as "cached" with isCached false.
  EXPECT_FALSE(s.isCached);
  EXPECT_EQ(s.progress, 1.0f);
  EXPECT_EQ(s.scenes, (std::vector<std::string>{"BonusMenu", "BonusLevel"}));
  EXPECT_EQ(ReadAll(fs::path(s.cachePath) / "package"), ReadAll(Folder() / "package"));
  const auto info = Lines(engine::LogType::Log);
  // The expected size goes through the same conversion as the logged one, so the line does not
  // depend on how many bytes the zip writer produces.
  EXPECT_TRUE(Has(info, "CustomResourceManager: AssetBundle size: " + content::NumberText(content::ConvertSize(fs::file_size(Folder() / "package")).size)));
  EXPECT_TRUE(Has(info, ", version: 2"));
  EXPECT_TRUE(Has(info, "CustomResourceManager: AssetBundle successfully cached: \n/BonusMenu.json\n/BonusLevel.json\n"));
  // The streamed text is evaluated only when the check fails, and then the list has a front
  // element.
  EXPECT_TRUE(Lines(engine::LogType::Error).empty()) << Lines(engine::LogType::Error).front();
}

TEST_F(DownloaderTest, TheSecondStartIsServedFromTheCache) {
  Ship(kPack);
  Start();
  ASSERT_TRUE(RunToEnd());
  const fs::path stored = fs::path(Downloader::status.cachePath) / "package";
  // A second download would rewrite the stored file, so an unchanged write time at the end shows
  // that the cached copy was used as it stood.
  const auto writtenAt = fs::last_write_time(stored);

  // The next run of the game: same cache, and the shipped package gone, so a transfer would fail.
  Downloader::ResetProcessValues("", (dir / "cache").string());
  // Only the package moves. The info.json stays, so the second run still reads the version and
  // checksum it needs to recognise the cached copy.
  fs::rename(Folder() / "package", dir / "moved");
  // Going back to Boot makes the last scene check meaningful: BonusMenu is still active from the
  // first run and would pass without a new scene change.
  ASSERT_TRUE(engine.LoadSceneNow(0));
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Downloader::status.state, "cached");
  EXPECT_TRUE(Downloader::status.isCached);
  EXPECT_EQ(engine.activeScene().name, "BonusMenu");
  EXPECT_EQ(fs::last_write_time(stored), writtenAt);
}

TEST_F(DownloaderTest, FailuresAreLoggedAndOpenTheFallbackScene) {
  struct Case {
    const char* what;
    std::function<void(DownloaderTest&)> setup;
    std::string line;
  };
  // Each row breaks a different stage. The first package differs from its stated checksum, the
  // second has a description but no file, and the third carries its true CRC, so it passes the
  // checksum and is refused only for its entry name.
  const Case cases[] = {
      {"wrong checksum", [](DownloaderTest& t) { t.Ship(kPack, R"({"size": 10, "version": 1, "checksum": 12345})"); },
       "fails its checksum: expected 12345"},
      {"no package", [](DownloaderTest& t) { t.dir.Write("assets/data/AssetBundles/Linux/info.json", R"({"checksum": 7})"); },
       "could not be downloaded"},
      {"climbing entry",
       [](DownloaderTest& t) { t.Ship({{"scenes/A.json", "{}"}, {"../../../../outside.txt", "x"}}); },
       "the name climbs out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Downloader::ResetProcessValues("", (dir / "cache").string());
    // Without this, the package shipped by the first case would still be there for the "no
    // package" case.
    fs::remove_all(Folder());
    c.setup(*this);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(engine.activeScene().name, "Fallback") << "not the next scene";
    EXPECT_EQ(Downloader::status.state, "failed");
    // One log capture serves all the cases, so every row expects a text of its own. The same text
    // must also be in the status error.
    EXPECT_TRUE(Has(Lines(engine::LogType::Error), c.line));
    EXPECT_NE(Downloader::status.error.find(c.line), std::string::npos);
    // Scene A is a good entry in the package that is refused for its other entry. A refused
    // package must register none of its scenes, not just leave out the bad entry.
    EXPECT_EQ(engine.SceneIndex("A"), -1);
  }
  EXPECT_FALSE(fs::exists(dir / "outside.txt"));
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "outside.txt"));
}

TEST_F(DownloaderTest, TheDescriptionIsReadStrictlyAndEachBadKeyIsLogged) {
  struct Case {
    const char* info;
    int version;
    std::uint32_t checksum;
    const char* size;
    std::vector<std::string> missing;
  };
  // A key that is missing or unusable leaves its default: size 0, version 1, checksum 0.
  // 4294967295 is the largest value 32 bits hold and is accepted, while 4294967296 is one too many
  // and counts as missing. A size of 1500 shows as 1500 / 1024 = 1.46 KB.
  const Case cases[] = {
      {R"({"size": 1500, "version": 3, "checksum": 4294967295})", 3, 4294967295u, "1.46 KB", {}},
      {R"({"size": "1024", "version": "4", "checksum": "17"})", 4, 17, "1 KB", {}},  // read through their text
      {R"({"size": 500, "version": 3})", 3, 0, "500 B", {"checksum"}},
      {R"({"size": -1, "version": 1.5, "checksum": 4294967296})", 1, 0, "0 B", {"size", "version", "checksum"}},
      {R"([1, 2])", 1, 0, "0 B", {"size", "version", "checksum"}},
      {R"({"size": )", 1, 0, "0 B", {"size", "version", "checksum"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    // A new capture for each row, so the error count belongs to that row alone.
    enginetest::LogCapture lines;
    Downloader d;  // never added: only its description reader runs
    d.ReadDescription(c.info);
    EXPECT_EQ(d.version, c.version);
    EXPECT_EQ(d.checksum, c.checksum);
    EXPECT_EQ(content::SizeText({d.size, d.sizeUnit}), c.size);
    const auto errors = lines.Of(engine::LogType::Error);
    // ASSERT because the loop below uses the error index on c.missing as well. The errors must
    // come in the order size, version, checksum.
    ASSERT_EQ(errors.size(), c.missing.size());
    for (std::size_t k = 0; k < errors.size(); ++k)
      EXPECT_TRUE(errors[k].starts_with("CustomResourceManager: Key '" + c.missing[k] + "' not found at info.json!\n"))
          << errors[k];
  }
}

TEST_F(DownloaderTest, WithoutAChecksumALocalPackageIsWarnedAndARemoteOneRefused) {
  Ship(kPack, R"({"size": 100, "version": 1})");
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Downloader::status.state, "cached");
  EXPECT_TRUE(Has(Lines(engine::LogType::Warning), "has no checksum and is taken unverified"));

  const std::string package = ReadAll(Folder() / "package");
  // Every path but the description answers with a good package, so a refusal can only come from
  // the missing checksum and not from a failed transfer.
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/Linux/info.json") return LocalHttpServer::Response(200, R"({"size": 100, "version": 1})");
    return LocalHttpServer::Response(200, package);
  });
  ASSERT_TRUE(server.running());
  // The address ends in a slash here, yet the expected message has a single slash before
  // "package", so the downloader has to join the two without doubling it. The separate cache
  // folder keeps the package stored by the local run from being found.
  Downloader::ResetProcessValues(server.Url("/Linux/"), (dir / "cache2").string());
  ASSERT_TRUE(engine.LoadSceneNow(0));
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Downloader::status.state, "failed");
  EXPECT_TRUE(Has(Lines(engine::LogType::Error), "refusing the unverified package " + server.Url("/Linux/package")));
  EXPECT_EQ(engine.activeScene().name, "Fallback");
  EXPECT_EQ(server.accepted(), 1) << "only the description was asked for";
}

TEST_F(DownloaderTest, HttpDownloadReportsProgressSpeedAndTimeEveryFrame) {
  std::string filler(300 * 1024, '\0');
  // A xorshift generator fills the 307200 bytes with noise that barely compresses, so the package
  // stays large enough for several progress reports. The fixed seed gives the same bytes on each
  // run, and it must not be zero, because xorshift never leaves zero.
  std::uint32_t x = 88172645u;
  for (char& ch : filler) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    ch = char(x);
  }
  auto entries = kPack;
  entries.push_back({"resources/filler.bin", filler});
  const std::uint32_t crc = Ship(entries);
  const std::string package = ReadAll(Folder() / "package");
  const std::string info = ReadAll(Folder() / "info.json");
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/Linux/info.json") return LocalHttpServer::Response(200, info);
    if (path == "/Linux/package") return LocalHttpServer::Response(200, package);
    return LocalHttpServer::Response(404, "");
  });
  ASSERT_TRUE(server.running());
  // The slowed server spreads the transfer over several frames. At full speed it could finish in
  // one, and the check for at least three reports would fail.
  server.SetPace(32 * 1024, 10);
  Downloader::ResetProcessValues(server.Url("/Linux"), (dir / "cache").string());

  std::vector<float> progress;
  std::vector<std::string> speeds, times;
  // The events are static and outlive the test, while the handlers hold references to these local
  // vectors. They are disconnected below before the vectors go out of scope.
  const auto a = Downloader::loadingProgress.Connect([&](float p) { progress.push_back(p); });
  const auto b = Downloader::loadingSpeed.Connect([&](const std::string& s) { speeds.push_back(s); });
  const auto c = Downloader::loadingTime.Connect([&](const std::string& t) { times.push_back(t); });
  Start();
  ASSERT_TRUE(RunToEnd());
  Downloader::loadingProgress.Disconnect(a);
  Downloader::loadingSpeed.Disconnect(b);
  Downloader::loadingTime.Disconnect(c);

  EXPECT_EQ(Downloader::status.state, "cached") << Downloader::status.error;
  EXPECT_EQ(engine.activeScene().name, "BonusMenu");
  ASSERT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  // Equal counts show that each report raises all three events together, so entry i of each list
  // describes the same moment.
  EXPECT_EQ(speeds.size(), progress.size());
  EXPECT_EQ(times.size(), progress.size());
  // Under load the first frame may already see bytes, so only reports of nothing yet are pinned.
  for (std::size_t i = 0; i < progress.size(); ++i) {
    if (progress[i] == 0.0f) {
      EXPECT_EQ(times[i], "--:--") << "report " << i << ": nothing has arrived";
    }
  }
  EXPECT_TRUE(speeds.back().ends_with(" KB/s") || speeds.back().ends_with(" MB/s")) << speeds.back();
  EXPECT_EQ(times.back(), "00:00");
  // Zero is also what the description reader leaves when no checksum is given, so a package with
  // that CRC would not test the verified path.
  EXPECT_NE(crc, 0u);
}

TEST_F(DownloaderTest, ASecondDownloaderRemovesItselfButNotItsObject) {
  Ship(kPack);
  Downloader* first = Start();
  auto* other = engine.CreateObject("Other");
  engine.DontDestroyOnLoad(other);  // the first may finish and change scene in this very frame
  // AddComponent still returns the second component, and its removal waits for the end of the
  // frame. The static instance must stay with the first one all along.
  auto* second = other->AddComponent<Downloader>();
  EXPECT_EQ(Downloader::Instance.get(), first);
  ASSERT_NE(second, nullptr);
  engine.Step();
  // `second` is freed at the end of that frame: ask the object, never the old pointer.
  EXPECT_EQ(other->GetComponent<Downloader>(), nullptr);
  EXPECT_NE(engine.Find("Other"), nullptr);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(engine.activeScene().name, "BonusMenu");
}

}  // namespace

namespace {

// A package without scenes is logged as an error but does not count as a failure: it is stored,
// the state is "cached", and the next scene opens. Menu is used because the build list already has
// it.
TEST_F(DownloaderTest, APackageWithoutScenesIsReportedEmpty) {
  Ship({{"resources/Levels/101.json", "figure"}});
  Start("Menu");
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(Has(Lines(engine::LogType::Error), "CustomResourceManager: AssetBundle is empty!"));
  EXPECT_EQ(Downloader::status.state, "cached");
  EXPECT_TRUE(Downloader::status.scenes.empty());
  EXPECT_EQ(engine.activeScene().name, "Menu");
}

TEST(DownloaderAddress, ThePackagedFolderIsAFileAddressWithItsPathPercentEncoded) {
  EXPECT_EQ(Downloader::PercentEncodePath("/opt/iso paint/ü#?%"), "/opt/iso%20paint/%C3%BC%23%3F%25");
  EXPECT_EQ(Downloader::GetAssetBundlePath(false, "/opt/iso paint/data"), "file:///opt/iso%20paint/data/AssetBundles/Linux");
  EXPECT_EQ(Downloader::GetAssetBundlePath(true, "/opt/iso paint/data"), "/opt/iso paint/data/AssetBundles/Linux");
  EXPECT_EQ(Downloader::GetPlatform(), "Linux");
}

}  // namespace
