/*
 * Checks how the engine chooses its user data folder and its assets folder, and how it finds its
 * own binary. The choice functions take their inputs as arguments, so most tests pass literal
 * paths and leave the environment alone. Only the override test makes a real folder, inside a
 * scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/core/DataFolders.h"

namespace fs = std::filesystem;

TEST(DataFolders, UserDataFolderPrefersOverrideThenXdgThenHome) {
  struct Case { const char* over; const char* xdg; const char* home; const char* expected; };
  // An unset, empty or relative XDG value falls through to home, and with no usable home the
  // result is an empty path.
  const Case cases[] = {
      {"/my/data", "/xdg", "/home/u", "/my/data"},
      {"", "/xdg", "/home/u", "/xdg/isopaint"},
      {"", nullptr, "/home/u", "/home/u/.local/share/isopaint"},
      {"", "", "/home/u", "/home/u/.local/share/isopaint"},
      {"", "relative/xdg", "/home/u", "/home/u/.local/share/isopaint"},
      {"", nullptr, nullptr, ""},
      {"", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::UserDataFolderFrom(c.over, c.xdg, c.home), fs::path(c.expected))
        << "override=" << c.over << " xdg=" << (c.xdg ? c.xdg : "(unset)") << " home=" << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolders, AssetsAreSoughtBesideTheBinaryThenInItsPrefixsShareOnly) {
  EXPECT_EQ(engine::AssetsCandidates("/opt/iso/bin/isopaint"),
            (std::vector<fs::path>{"/opt/iso/bin/assets", "/opt/iso/share/isopaint/assets"}));
  EXPECT_TRUE(engine::AssetsCandidates("").empty());
}

TEST(DataFolders, AssetsOverrideWinsAndAMissingOneIsAnError) {
  enginetest::ScratchFolder dir;
  fs::create_directories(dir / "mine");
  EXPECT_EQ(engine::FindAssetsFolder((dir / "mine").string()), dir / "mine");

  std::string error;
  EXPECT_FALSE(engine::FindAssetsFolder((dir / "absent").string(), &error).has_value());
  EXPECT_NE(error.find((dir / "absent").string()), std::string::npos) << error;
}

TEST(DataFolders, RunningBinaryIsThisTestProgram) {
  const fs::path self = engine::RunningBinaryPath();
  EXPECT_TRUE(self.is_absolute()) << self;
  // Tied to the test executable's name: renaming that target breaks this line.
  EXPECT_EQ(self.filename(), "isopaint_tests");
  EXPECT_TRUE(fs::is_regular_file(self));
}
