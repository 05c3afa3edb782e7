// The versioned download cache: packages fetched over file:// and loopback HTTP, verified, unpacked,
// stored by address and version, taken again without a transfer; every bad answer refused with
// nothing stored.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/DownloadCache.h"
#include "engine/LocalHttpServer.h"
#include "engine/ScratchFolder.h"
#include "engine/ZipFixture.h"

using namespace engine;
using enginetest::LocalHttpServer;
using enginetest::ScratchFolder;
using enginetest::WriteZip;

namespace fs = std::filesystem;

namespace {

// Drives a download by polling it from this thread. The deadline turns a stuck transfer into a
// failed assertion instead of a hung test run. A true result means only that the download has
// ended: refused packages end too, so callers check state() separately.
bool RunToEnd(PackageDownload& d, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!d.done() && std::chrono::steady_clock::now() < until) {
    d.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return d.done();
}

// Reads in binary mode so the bytes compare exactly with what was packed. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a cache folder holds, as relative paths, so "nothing stored" is one comparison.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    out.push_back(fs::relative(it->path(), root).string());
  // Directory iteration has no fixed order, so the list is sorted to make comparisons and front()
  // repeatable. Folders are listed along with files, and a missing root gives an empty list.
  std::sort(out.begin(), out.end());
  return out;
}

// A zip as the tests serve it, with the checksum a request must quote for it to be accepted.
struct Package {
  std::string bytes;
  std::uint32_t crc = 0;
};

Package MakePackage(const ScratchFolder& dir, const std::string& name, std::vector<enginetest::ZipEntry> entries) {
  EXPECT_TRUE(WriteZip(dir / name, entries));
  return {ReadAll(dir / name), *FileCrc32(dir / name)};
}

// BonusMenu stands before BonusLevel, against alphabetical order, so a test that compares the
// scene list also proves that archive order is kept.
const std::vector<enginetest::ZipEntry> kGood = {{"scenes/BonusMenu.json", "{\"objects\":[]}"},
                                                 {"resources/Levels/100.json", "figure"},
                                                 {"scenes/BonusLevel.json", "{}"}};

}  // namespace

TEST(DownloadCacheTest, CacheFolderFollowsXdgThenHome) {
  EXPECT_EQ(UserCacheFolderFrom("/x/cache", "/home/u"), fs::path("/x/cache/isopaint"));
  // A relative XDG value is passed over just like an empty one, and with neither variable set the
  // result is an empty path.
  EXPECT_EQ(UserCacheFolderFrom("relative", "/home/u"), fs::path("/home/u/.cache/isopaint"));
  EXPECT_EQ(UserCacheFolderFrom("", "/home/u"), fs::path("/home/u/.cache/isopaint"));
  EXPECT_EQ(UserCacheFolderFrom(nullptr, nullptr), fs::path());
}

TEST(DownloadCacheTest, FileDownloadIsStoredThenTakenFromTheCacheUnchanged) {
  ScratchFolder dir;
  const Package p = MakePackage(dir, "package", kGood);
  const std::string address = "file://" + (dir / "package").string();
  DownloadCache cache(dir / "cache");
  EXPECT_FALSE(cache.Check(address, 3).cached);

  {
    // The inner scope ends this download before the cache is examined, so what the checks below
    // find is what was stored on disk.
    PackageDownload d(cache, {.address = address, .version = 3, .checksum = p.crc});
    EXPECT_TRUE(d.downloading());
    ASSERT_TRUE(RunToEnd(d));
    ASSERT_EQ(d.state(), PackageDownload::State::Done) << d.error();
    EXPECT_FALSE(d.fromCache());
    EXPECT_EQ(d.progress(), 1.0f);
    EXPECT_EQ(d.scenes(), (std::vector<std::string>{"scenes/BonusMenu.json", "scenes/BonusLevel.json"}));
    EXPECT_EQ(ReadAll(d.contentFolder() / "resources/Levels/100.json"), "figure");
    EXPECT_EQ(d.warning(), "");
  }
  const auto check = cache.Check(address, 3);
  EXPECT_TRUE(check.cached) << check.error;
  const fs::path stored = cache.VersionFolder(address, 3) / "package";
  EXPECT_EQ(ReadAll(stored), p.bytes);
  // Kept so that the second start can be shown to leave the stored package untouched: a rewrite
  // would normally move this time.
  const auto writtenAt = fs::last_write_time(stored);

  PackageDownload again(cache, {.address = address, .version = 3, .checksum = p.crc});
  // No Poll comes before this line: a cached package is already Done when the constructor returns.
  EXPECT_EQ(again.state(), PackageDownload::State::Done);
  EXPECT_TRUE(again.fromCache());
  EXPECT_FALSE(again.downloading());
  EXPECT_EQ(again.scenes().size(), 2u);
  EXPECT_EQ(fs::last_write_time(stored), writtenAt);
  EXPECT_FALSE(cache.Check(address, 4).cached) << "another version is another key";
}

TEST(DownloadCacheTest, HttpDownloadReportsProgressAndTheSecondStartMakesNoRequest) {
  ScratchFolder dir;
  // Incompressible filler so the transfer has many chunks to report.
  std::string filler(256 * 1024, '\0');
  // A xorshift generator with a fixed, nonzero seed gives the same noise on each run. The seed
  // must not be zero, since xor and shifts would then yield zeros for ever, which deflate to
  // almost nothing.
  std::uint32_t x = 2463534242u;
  for (char& c : filler) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = char(x);
  }
  auto entries = kGood;
  entries.push_back({"resources/filler.bin", filler});
  const Package p = MakePackage(dir, "package", entries);
  // The handler captures p by reference. p is declared before the server, so it is destroyed after
  // it and stays valid for as long as requests can arrive.
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    return path == "/Linux/package" ? LocalHttpServer::Response(200, p.bytes) : LocalHttpServer::Response(404, "");
  });
  ASSERT_TRUE(server.running());
  // Paces the sending so that the polls below catch the transfer part-way; sent in one go, it
  // could finish between two polls.
  server.SetPace(16 * 1024, 5);
  DownloadCache cache(dir / "cache");
  const std::string address = server.Url("/Linux/package");

  PackageDownload d(cache, {.address = address, .version = 1, .checksum = p.crc});
  std::vector<float> seen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!d.done() && std::chrono::steady_clock::now() < until) {
    d.Poll();
    // Only changes are recorded, so the size of seen counts the steps of progress and not the
    // polls. The checks below want at least four such steps, none going backwards, ending at
    // exactly 1.
    if (seen.empty() || seen.back() != d.progress()) seen.push_back(d.progress());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(d.state(), PackageDownload::State::Done) << d.error();
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_GE(seen.size(), 4u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(server.accepted(), 1);

  PackageDownload again(cache, {.address = address, .version = 1, .checksum = p.crc});
  EXPECT_TRUE(again.fromCache());
  EXPECT_EQ(server.accepted(), 1) << "served from the cache with no request";
}

TEST(DownloadCacheTest, BadAnswersAreRefusedAndNothingIsStored) {
  ScratchFolder dir;
  const Package good = MakePackage(dir, "good", kGood);
  const Package climbing = MakePackage(dir, "climbing", {{"scenes/A.json", "{}"}, {"../../outside.txt", "x"}});
  const Package absolute = MakePackage(dir, "absolute", {{"/tmp/isopaint-outside.txt", "x"}});
  // 3 MiB of zeros make a small archive that unpacks to three times the 1 MiB limit set on each
  // request below.
  const Package bomb = MakePackage(dir, "bomb", {{"resources/zeros.bin", std::string(3u << 20, '\0')}});
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/good") return LocalHttpServer::Response(200, good.bytes);
    if (path == "/truncated")  // announces the whole package, sends half, hangs up
      return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(good.bytes.size()) + "\r\nConnection: close\r\n\r\n" +
             good.bytes.substr(0, good.bytes.size() / 2);
    if (path == "/climbing") return LocalHttpServer::Response(200, climbing.bytes);
    if (path == "/absolute") return LocalHttpServer::Response(200, absolute.bytes);
    if (path == "/bomb") return LocalHttpServer::Response(200, bomb.bytes);
    return LocalHttpServer::Response(404, "no such package");
  });
  ASSERT_TRUE(server.running());
  struct Case {
    const char* path;
    std::uint32_t checksum;
    std::string line;
  };
  // Flipping the lowest bit gives a checksum sure to differ from the right one. The climbing,
  // absolute and bomb packages carry their correct checksums, so they pass verification and it is
  // the unpacking that must refuse them. A checksum of 0 means none was given, which is refused
  // over HTTP.
  const Case cases[] = {
      {"/good", good.crc ^ 1u, "fails its checksum: expected " + std::to_string(good.crc ^ 1u)},
      {"/truncated", good.crc, "could not be downloaded"},
      {"/missing", good.crc, "HTTP status 404"},
      {"/good", 0, "refusing the unverified package"},
      {"/climbing", climbing.crc, "\"../../outside.txt\" refused: the name climbs out"},
      {"/absolute", absolute.crc, "absolute path"},
      {"/bomb", bomb.crc, "unpacks to more than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case gets its own empty cache, so a leftover found afterwards can only come from that
    // case.
    ScratchFolder cacheDir;
    DownloadCache cache(cacheDir.Path());
    PackageRequest request{.address = server.Url(c.path), .version = 1, .checksum = c.checksum};
    request.limits.maxTotalBytes = 1u << 20;
    PackageDownload d(cache, request);
    // A refusal also counts as done, so this passes for the failing cases and the state is checked
    // on the next line.
    ASSERT_TRUE(RunToEnd(d));
    EXPECT_EQ(d.state(), PackageDownload::State::Failed);
    EXPECT_NE(d.error().find(c.line), std::string::npos) << d.error();
    EXPECT_FALSE(cache.Check(request.address, 1).cached);
    const auto left = Listing(cacheDir.Path());
    EXPECT_LE(left.size(), 1u) << "at most the empty address folder: " << (left.empty() ? "" : left.back());
    EXPECT_FALSE(fs::exists(cacheDir.Path().parent_path() / "outside.txt"));
    EXPECT_FALSE(fs::exists("/tmp/isopaint-outside.txt"));
  }
}

TEST(DownloadCacheTest, AnUnverifiedLocalPackageIsTakenWithAWarning) {
  ScratchFolder dir;
  MakePackage(dir, "package", kGood);
  DownloadCache cache(dir / "cache");
  PackageDownload d(cache, {.address = "file://" + (dir / "package").string(), .version = 1, .checksum = 0});
  ASSERT_TRUE(RunToEnd(d));
  EXPECT_EQ(d.state(), PackageDownload::State::Done) << d.error();
  EXPECT_NE(d.warning().find("has no checksum and is taken unverified"), std::string::npos);
}

TEST(DownloadCacheTest, ACheckErrorReplacesOnlyThisAddressAndNewVersionsDropOldOnes) {
  ScratchFolder dir;
  const Package p = MakePackage(dir, "package", kGood);
  const std::string a = "file://" + (dir / "package").string();
  // Both addresses read the same file, as the query is not part of the path that is opened, yet
  // the cache keys them by the whole string. That gives two separate entries from one package.
  const std::string b = "file://" + (dir / "package") .string() + "?other";
  DownloadCache cache(dir / "cache");
  // b is stored before a, so b has to survive both later stores made for a: version 1 here and
  // version 2 below.
  for (const auto& [address, version] : {std::pair{b, 1}, std::pair{a, 1}}) {
    PackageDownload d(cache, {.address = address, .version = version, .checksum = p.crc});
    ASSERT_TRUE(RunToEnd(d));
    ASSERT_EQ(d.state(), PackageDownload::State::Done) << d.error();
  }
  // Version 2 of `a` stands as a plain file where its folder belongs: the check cannot tell.
  ScratchFolder::WriteFile(cache.VersionFolder(a, 2), "damage");
  // A plain miss and a failed check both report cached as false; the error text is what tells them
  // apart.
  const auto check = cache.Check(a, 2);
  EXPECT_FALSE(check.cached);
  EXPECT_NE(check.error.find("is not a folder"), std::string::npos) << check.error;

  // The failed check does not block the download: it runs, and its result takes the place of the
  // damaged file.
  PackageDownload d(cache, {.address = a, .version = 2, .checksum = p.crc});
  ASSERT_TRUE(RunToEnd(d));
  ASSERT_EQ(d.state(), PackageDownload::State::Done) << d.error();
  EXPECT_TRUE(cache.Check(a, 2).cached);
  EXPECT_FALSE(fs::exists(cache.VersionFolder(a, 1))) << "the stale version of this address went";
  EXPECT_TRUE(cache.Check(b, 1).cached) << "another address is left alone";
}

TEST(DownloadCacheTest, AnInterruptedDownloadIsNeverTrusted) {
  ScratchFolder dir;
  const Package p = MakePackage(dir, "package", kGood);
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/hang") return std::nullopt;  // the connection stays open, nothing arrives
    return LocalHttpServer::Response(200, p.bytes);
  });
  ASSERT_TRUE(server.running());
  DownloadCache cache(dir / "cache");
  const std::string address = server.Url("/hang");
  {
    PackageDownload d(cache, {.address = address, .version = 1, .checksum = p.crc});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server has taken the connection, or 5 seconds at most, so that the end of
    // the scope drops the download in the middle of a request and not before it began.
    while (server.accepted() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(d.done());
  }  // dropped half-way (the game closed)
  EXPECT_FALSE(cache.Check(address, 1).cached);
  // Listing gives an empty list both for an empty folder and for a missing one, so either outcome
  // passes.
  EXPECT_EQ(Listing(cache.AddressFolder(address)), std::vector<std::string>{});

  // What a killed process leaves: a part file and a half-unpacked folder. The next start ignores
  // and removes them.
  const std::string good = server.Url("/good");
  // The leftovers carry the same version number that is requested next, so they sit exactly where
  // the new download has to work. The part file holds 10 genuine bytes of the package: a correct
  // beginning must not make it count as cached.
  ScratchFolder::WriteFile(cache.AddressFolder(good) / "1.part-4242", p.bytes.substr(0, 10));
  ScratchFolder::WriteFile(cache.AddressFolder(good) / "1.tmp-4242/content/scenes/BonusMenu.json", "{}");
  ScratchFolder::WriteFile(cache.AddressFolder(good) / "address", good);
  EXPECT_FALSE(cache.Check(good, 1).cached);
  PackageDownload d(cache, {.address = good, .version = 1, .checksum = p.crc});
  ASSERT_TRUE(RunToEnd(d));
  ASSERT_EQ(d.state(), PackageDownload::State::Done) << d.error();
  // "1" sorts before "1.part-4242", so this line proves only that the version folder exists; the
  // loop below is what proves the leftovers are gone.
  EXPECT_EQ(Listing(cache.AddressFolder(good)).front(), "1");
  for (const auto& entry : Listing(cache.AddressFolder(good))) EXPECT_EQ(entry.find("4242"), std::string::npos) << entry;
}
