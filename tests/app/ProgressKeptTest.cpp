// Progress lives in the prefs store: a second process on the same data folder finds it. Both runs
// start in the menu scene, whatever the boot scene does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ScratchFolder.h"

namespace {

struct Outcome {
  int code = -1;
  std::string err;
};

// `prefix` runs before the game (e.g. to run it as another user); `scene` is the one it starts in.
Outcome Play(const std::filesystem::path& data, const std::string& script, const std::filesystem::path& work,
             const std::string& prefix = "", const std::string& scene = "MenuTest") {
  const auto errFile = work / ("stderr-" + std::to_string(std::rand()) + ".txt");
  const std::string command = "cd '" + work.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + prefix +
                              " '" + std::string(ISOPAINT_BINARY) + "' --headless --scene " + scene + " --data-dir '" +
                              data.string() + "' --script '" + script + "' >/dev/null 2>'" + errFile.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

const std::string kPlay = std::string(ISOPAINT_TEST_DIR) + "/e2e/progress.script";
const std::string kKept = std::string(ISOPAINT_TEST_DIR) + "/app/fixtures/progress_kept.script";

TEST(ProgressKept, SecondProcessFindsTheCompletedLevels) {
  enginetest::ScratchFolder work;
  const Outcome first = Play(work / "data", kPlay, work.Path());
  ASSERT_EQ(first.code, 0) << first.err;
  const Outcome second = Play(work / "data", kKept, work.Path());
  EXPECT_EQ(second.code, 0) << second.err;
}

// The second script's checks hold only because of the kept data.
TEST(ProgressKept, AFreshDataFolderHasNoProgress) {
  enginetest::ScratchFolder work;
  const Outcome fresh = Play(work / "data", kKept, work.Path());
  EXPECT_EQ(fresh.code, 1);
  EXPECT_NE(fresh.err.find("expect failed: prefs.level_ready_1"), std::string::npos) << fresh.err;
}

// A store the player cannot write (here a read-only folder and file, with root's rights dropped
// so the modes bind) still plays its progress, and the player is told that new progress is not kept.
TEST(ProgressKept, AReadOnlyStorePlaysItsProgressAndSaysItCannotSave) {
  enginetest::ScratchFolder work;
  const auto data = work / "data";
  ASSERT_EQ(Play(data, kPlay, work.Path()).code, 0);
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(data)) fs::permissions(entry.path(), fs::perms(0444));
  fs::permissions(data, fs::perms(0555));
  fs::permissions(work.Path(), fs::perms(0777));
  const std::string asPlayer = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  // A checkout under a private folder (mktemp -d is 0700) is out of the dropped user's reach.
  const std::string script = std::string(ISOPAINT_TEST_DIR) + "/app/fixtures/progress_read_only.script";
  if (!asPlayer.empty() &&
      std::system((asPlayer + " sh -c 'test -x \"" ISOPAINT_BINARY "\" && test -r \"" + script + "\"'").c_str()) != 0) {
    fs::permissions(data, fs::perms(0755));
    GTEST_SKIP() << "the unprivileged user cannot reach " << ISOPAINT_BINARY;
  }
  const Outcome o = Play(data, script, work.Path(), asPlayer, "Menu");
  fs::permissions(data, fs::perms(0755));
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("opened it read-only"), std::string::npos) << o.err;
}

}  // namespace
