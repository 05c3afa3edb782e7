// The bonus pack as a player gets it: the real binary downloads the shipped package from a loopback
// HTTP server, shows the loading screen, plays a bonus level, and takes the pack from the cache on the
// next start; a process killed mid-download leaves nothing that the next start trusts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "contentpack/BonusPack.h"
#include "engine/LocalHttpServer.h"
#include "engine/ScratchFolder.h"
#include "engine/core/DownloadCache.h"

extern char** environ;

namespace {

using enginetest::LocalHttpServer;
using enginetest::ScratchFolder;
namespace fs = std::filesystem;

const fs::path kShipped = fs::path(ISOPAINT_SOURCE_ASSETS) / "data/AssetBundles/Linux";
const fs::path kScripts = fs::path(ISOPAINT_TEST_DIR) / "e2e/bonus";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the game binary as a child process and returns its pid, or 0 when the spawn failed. Data
// and cache folders lie under `work`, so two starts on the same scratch folder share one cache,
// while `tag` keeps their output files apart. The caller has to reap the child with waitpid.
pid_t Start(const ScratchFolder& work, const std::string& address, const std::string& script, const std::string& tag) {
  std::vector<std::string> args = {ISOPAINT_BINARY, "--headless", "--data-dir", (work / "data").string(),
                                   "--cache-dir", (work / "cache").string(), "--asset-bundles", address,
                                   "--scene", "ContentLoading", "--script", (kScripts / script).string()};
  // The pointers lead into the strings held by `args`, so `args` must stay alive and unchanged
  // until posix_spawn has returned. The list ends with a null pointer, as the call requires.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = (work / (tag + ".out")).string(), err = (work / (tag + ".err")).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child works inside the scratch folder, so files it writes under relative names land there
  // and not in the folder the tests were started from.
  posix_spawn_file_actions_addchdir_np(&actions, work.Path().c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ISOPAINT_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) ADD_FAILURE() << "cannot start " << ISOPAINT_BINARY;
  return spawned == 0 ? pid : 0;
}

// The exit code, or -1 when it had to be killed after `seconds`.
int Wait(pid_t pid, double seconds = 60) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  // With WNOHANG waitpid returns 0 as long as the child runs, so the loop can look at the deadline
  // between polls. A blocking wait would hang the test together with the game.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // Past the deadline the child is killed, and the second, blocking waitpid reaps it so that no
    // zombie is left.
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A child ended by a signal has no exit code and gives -1 too, so a crash fails the callers'
  // comparison with 0 just as a timeout does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Paths of everything below `root`, relative to it. The walk starts with an error code, so a root
// that does not exist yet gives an empty list; the kill test relies on this, as it polls before
// the game has made its cache folder.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    out.push_back(fs::relative(it->path(), root).string());
  return out;
}

struct Shipped {
  std::string info = ReadAll(kShipped / "info.json");
  std::string package = ReadAll(kShipped / "package");
};

}  // namespace

TEST(BonusPackPlay, DownloadedOverHttpPlayedAndTakenFromTheCacheNextTime) {
  ScratchFolder work;
  const Shipped shipped;
  // Counted by the server's handler while the test thread sits in Wait, hence atomic. It is
  // declared before the server, as is `shipped`, because the handler holds references to both.
  std::atomic<int> packageRequests{0};
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/Linux/info.json") return LocalHttpServer::Response(200, shipped.info);
    if (path == "/Linux/package") {
      ++packageRequests;
      return LocalHttpServer::Response(200, shipped.package);
    }
    return LocalHttpServer::Response(404, "");
  });
  ASSERT_TRUE(server.running());
  server.SetPace(256, 40);  // about a second for the whole pack: the loading screen is seen at work

  ASSERT_EQ(Wait(Start(work, server.Url("/Linux"), "bonus.script", "first")), 0) << ReadAll(work / "first.err");
  EXPECT_EQ(packageRequests.load(), 1);
  for (const char* shot : {"loading.png", "bonus.png", "won.png"}) {
    EXPECT_TRUE(fs::exists(work / shot)) << shot;
    std::error_code ec;
    // Kept in the build tree for a person to look at.
    const fs::path kept = fs::path(ISOPAINT_BINARY).parent_path() / "bonus_play";
    // Errors go to `ec` and are not looked at, so a failed copy does not fail the test.
    fs::create_directories(kept, ec);
    fs::copy_file(work / shot, kept / shot, fs::copy_options::overwrite_existing, ec);
  }

  // The same scratch folder brings back the cache filled by the first run. Only package requests
  // are counted, so asking for info.json again would not disturb the check below.
  ASSERT_EQ(Wait(Start(work, server.Url("/Linux"), "again.script", "again")), 0) << ReadAll(work / "again.err");
  EXPECT_EQ(packageRequests.load(), 1) << "the second start made no download";
}

TEST(BonusPackPlay, AProcessKilledDuringTheDownloadLeavesNothingTrusted) {
  ScratchFolder work;
  const Shipped shipped;
  std::atomic<bool> serve{false};
  LocalHttpServer server([&](const std::string& path) -> std::optional<std::string> {
    if (path == "/Linux/info.json") return LocalHttpServer::Response(200, shipped.info);
    // While `serve` is false the request falls through to the next branch. Its header promises the
    // full size but its body stops halfway, say 1000 announced and 500 sent, so the client cannot
    // take the download for complete.
    if (path == "/Linux/package" && serve) return LocalHttpServer::Response(200, shipped.package);
    if (path == "/Linux/package")  // half the package, then the connection stays open
      return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(shipped.package.size()) + "\r\n\r\n" +
             shipped.package.substr(0, shipped.package.size() / 2);
    return LocalHttpServer::Response(404, "");
  });
  ASSERT_TRUE(server.running());
  server.SetHoldAfterAnswer(true);
  const std::string address = server.Url("/Linux");
  // Opened on the folder the game gets as --cache-dir, so the test looks at the very files the
  // game writes.
  const engine::DownloadCache cache(work / "cache");
  const std::string packageAddress = address + "/package";

  const pid_t pid = Start(work, address, "hang.script", "killed");
  // This must stop the test before the kill below: a pid of 0 there would send SIGKILL to the
  // whole process group, the test included.
  ASSERT_NE(pid, 0);
  // Killed once half the package has been written to its temporary file.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool halfway = false;
  while (!halfway && std::chrono::steady_clock::now() < until) {
    // Looks for a temporary file that has reached half the package size, which is all the server
    // sends for now. The folder is listed anew in each round because the file appears only some
    // time after the start.
    for (const auto& entry : Listing(cache.AddressFolder(packageAddress)))
      if (entry.find(".part-") != std::string::npos &&
          fs::file_size(cache.AddressFolder(packageAddress) / entry) >= shipped.package.size() / 2)
        halfway = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  // Waiting here makes sure the process is gone before its cache is examined. It also comes before
  // the assertion on `halfway`, so a failed run leaves no child behind.
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(halfway) << ReadAll(work / "killed.err");
  EXPECT_FALSE(cache.Check(packageAddress, contentpack::kShippedVersion).cached);

  // Both switches change before the second start, so the restarted game gets the whole package at
  // the same address.
  serve = true;
  server.SetHoldAfterAnswer(false);
  ASSERT_EQ(Wait(Start(work, address, "restart.script", "restarted")), 0)
      << ReadAll(work / "restarted.err") << ReadAll(work / "restarted.out");
  EXPECT_TRUE(cache.Check(packageAddress, contentpack::kShippedVersion).cached);
  // The restart must also have cleared away the partial file of the killed process, not just added
  // a complete package beside it.
  for (const auto& entry : Listing(cache.AddressFolder(packageAddress)))
    EXPECT_EQ(entry.find(".part-"), std::string::npos) << entry;
}
