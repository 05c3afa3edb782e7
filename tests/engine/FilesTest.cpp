// ReadWholeFile: every byte of a file, and nothing for what is not a readable file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ScratchFolder.h"
#include "engine/core/Files.h"

TEST(ReadWholeFile, ReadsEveryByteAndGivesNothingForAFolderOrAMissingFile) {
  enginetest::ScratchFolder folder;
  const std::string bytes("first\r\n\0second\xff", 15);
  EXPECT_EQ(engine::ReadWholeFile(folder.Write("file.bin", bytes)), bytes);
  EXPECT_EQ(engine::ReadWholeFile(folder.Write("empty", "")), "") << "an empty file is a file";
  std::filesystem::create_directories(folder / "folder");
  EXPECT_EQ(engine::ReadWholeFile(folder / "folder"), std::nullopt) << "a folder is no empty file";
  EXPECT_EQ(engine::ReadWholeFile(folder / "missing"), std::nullopt);
}
