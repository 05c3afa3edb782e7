// What a bad input gets: each row breaks one file of a copy of the shipped assets (deleted, garbage,
// or a header that lies) and plays the real game on it. A broken sound, picture, mixer or word
// table costs only itself: one error line names it and the menu and a level still play to a win.
// A scene file that cannot load is a clear line and the previous scene, or exit 1 with nowhere
// to go back to; never an empty screen with exit 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using enginetest::ScratchFolder;

// A PNG header that claims 20000 x 20000 pixels (1.6 GB once decoded) in a few bytes.
std::string LyingPng() {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR", 8);
  png += std::string("\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 13);
  png += std::string("\0\0\0\0", 4) + std::string(64, '\0');
  return png;
}

const std::string kGarbage = std::string("\x8F\x01\xFE\xFF garbage \x9C\x80", 15) + std::string(300, '\xA5');

const std::string kPlayToAWin = std::string(ISOPAINT_TEST_DIR) + "/app/fixtures/bad_asset_play.script";

struct BadAsset {
  const char* name;
  const char* file;          // below the assets folder
  std::string bytes;         // empty: the file is deleted
  std::string expectLine;    // a fragment of the one error line that names the file
  std::vector<std::string> extraArgs = {};
  std::string script = kPlayToAWin;
  int exitCode = 0;
  std::size_t errorLines = 1;
};

void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }

struct Outcome {
  int code = -1;
  std::string err;
};

Outcome RunGame(const fs::path& work, const std::vector<std::string>& args) {
  std::string command = "cd '" + work.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                        std::string(ISOPAINT_BINARY) + "' --headless --log-level error";
  for (const auto& a : args) command += " '" + a + "'";
  command += " >/dev/null 2>stderr.txt";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ScratchFolder::Read(work / "stderr.txt")};
}

std::vector<std::string> ErrorLines(const std::string& err) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < err.size()) {
    const std::size_t end = std::min(err.find('\n', start), err.size());
    const std::string line = err.substr(start, end - start);
    if (line.starts_with("[error]")) out.push_back(line);
    start = end + 1;
  }
  return out;
}

class BadAssetTest : public testing::TestWithParam<BadAsset> {};

TEST_P(BadAssetTest, CostsOnlyItselfWithOneLineNamingIt) {
  const BadAsset& c = GetParam();
  ScratchFolder work;
  const fs::path assets = work / "assets";
  fs::copy(ISOPAINT_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const fs::path file = assets / c.file;
  ASSERT_TRUE(fs::exists(file)) << file;
  if (c.bytes.empty()) {
    fs::remove(file);
  } else {
    ScratchFolder::WriteFile(file, c.bytes);
  }
  std::vector<std::string> args = {"--assets", assets.string(), "--data-dir", (work / "data").string()};
  if (!c.script.empty()) args.insert(args.end(), {"--script", c.script});
  args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
  const Outcome o = RunGame(work.Path(), args);
  EXPECT_EQ(o.code, c.exitCode) << o.err;
  const auto errors = ErrorLines(o.err);
  EXPECT_EQ(errors.size(), c.errorLines) << o.err;
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(c.expectLine), std::string::npos) << errors[0];
}

// `solve` on a level whose cells lie outside any grid refuses it instead of reading past the grid.
TEST(BadLevel, SolveRefusesAFigureOutsideTheGrid) {
  for (const char* at : {R"("i":-3,"j":0)", R"("i":0,"j":2147483647)"}) {
    SCOPED_TRACE(at);
    ScratchFolder work;
    const fs::path assets = work / "assets";
    fs::copy(ISOPAINT_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    ScratchFolder::WriteFile(assets / "resources/Levels/1.json", std::string(R"([{)") + at + R"(,"d":"l","f":"t"}])");
    ScratchFolder::WriteFile(work / "solve.script",
                             "pref tutorialComplete 1\npref firstStart 1\nscene Menu\nframes 10\n"
                             "click Canvas/Pages/Content/Page0/Item1\nframes 60\nsolve\nquit\n");
    const Outcome o = RunGame(work.Path(), {"--assets", assets.string(), "--data-dir", (work / "data").string(),
                                            "--script", (work / "solve.script").string()});
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_NE(o.err.find("solve: the figure's cell ("), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("lies outside the 10 x 10 grid"), std::string::npos) << o.err;
  }
}

const std::string kDir = ISOPAINT_TEST_DIR;

INSTANTIATE_TEST_SUITE_P(
    Assets, BadAssetTest,
    testing::Values(
        BadAsset{"TapSoundDeleted", "resources/Sounds/tap.wav", "", "\"Sounds/tap\" not found"},
        BadAsset{"TapSoundGarbage", "resources/Sounds/tap.wav", kGarbage, "\"Sounds/tap\""},
        BadAsset{"MusicDeleted", "resources/Sounds/music.wav", "", "\"Sounds/music\" not found"},
        BadAsset{"WinSoundGarbage", "resources/Sounds/win.wav", kGarbage, "\"Sounds/win\""},
        BadAsset{"MixerDeleted", "resources/Sounds/Mixer.json", "", "\"Sounds/Mixer\" not found"},
        BadAsset{"MixerGarbage", "resources/Sounds/Mixer.json", "{\"groups\": [{\"name\": 5}]}", "mixer \"Sounds/Mixer\""},
        BadAsset{"LockImageDeleted", "resources/Image/lock.png", "", "\"Image/lock\""},
        BadAsset{"GearImageGarbage", "resources/Image/gear.png", kGarbage, "\"Image/gear\""},
        BadAsset{"CubeImageClaims20000Square", "resources/Image/cube.png", LyingPng(), "20000 x 20000"},
        BadAsset{"WordTableDeleted", "resources/WORDS/DE.txt", "", "\"WORDS/DE\"", {"--language", "DE"}},
        BadAsset{"WordTableGarbage", "resources/WORDS/DE.txt", kGarbage, "\"WORDS/DE\" is not valid UTF-8", {"--language", "DE"}},
        // A level scene that cannot load sends the player back to the menu, which still works.
        BadAsset{"LevelSceneMalformed", "scenes/scene.json", "{\"objects\": [", "scenes/scene.json: invalid JSON",
                 {}, kDir + "/app/fixtures/bad_scene_back.script", 0, 2},
        // The menu cannot load, and the boot scene it came from leads straight back to it: exit 1.
        BadAsset{"MenuSceneMalformed", "scenes/Menu.json", "[]", "scenes/Menu.json: expected an object",
                 {"--seconds", "60"}, "", 1, 4},
        BadAsset{"MenuSceneDeleted", "scenes/Menu.json", "", "scenes/Menu.json: cannot read the scene file",
                 {"--seconds", "60"}, "", 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
