// Progress lives in the prefs store: a second process on the same data folder finds it. Both runs
// start in the menu scene, whatever the boot scene does.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

Outcome Play(const std::filesystem::path& data, const std::string& script, const std::filesystem::path& work) {
  const auto errFile = work / ("stderr-" + std::to_string(std::rand()) + ".txt");
  const std::string command = "cd '" + work.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                              std::string(ISOPAINT_BINARY) + "' --headless --scene MenuTest --data-dir '" + data.string() + "' --script '" +
                              script + "' >/dev/null 2>'" + errFile.string() + "'";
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

}  // namespace
